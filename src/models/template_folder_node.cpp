/*
 * Orders sibling folders by name; "Alps" and "alps" tie, neither being less.
 */
#include "models/template_folder_node.h"

bool TemplateFolderNode::nameLess(const TemplateFolderNode& a, const TemplateFolderNode& b)
{
    return QString::compare(a.name.toLower(), b.name.toLower(), Qt::CaseSensitive) < 0;
}
