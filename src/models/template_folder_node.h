#pragma once

#include <QList>
#include <QString>

// One directory of a library root (used for templates and rename rules alike).
struct TemplateFolderNode {
    // Base name of the directory; for the root node the root's own name.
    QString name{};
    // Path relative to the library root, native separators; "" for the root node.
    QString relativePath{};
    // Immediate sub-directories, sorted by name lower-cased, ordinal order.
    QList<TemplateFolderNode> children{};

    // The order of children: names lower-cased, then compared by UTF-16 code unit.
    static bool nameLess(const TemplateFolderNode& a, const TemplateFolderNode& b);
};
