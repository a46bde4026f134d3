/*
 * Walks keyword trees recursively to list, find, add and merge keywords. Listing and finding look
 * through categories, while merging pairs a category only with a category. addPath splits the path
 * into levels, finds the longest beginning the tree already holds and hangs the rest below it as a
 * chain.
 */
#include "models/keyword_list.h"

#include <algorithm>

namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

void collect(const QList<KeywordNode>& nodes, const QStringList& above, const QStringList& pathAbove,
             QList<KeywordListEntry>& entries)
{
    for (const KeywordNode& node : nodes) {
        const QStringList levels = above + QStringList{node.name};
        if (node.isCategory) {
            // A category's name enters the levels but not the path: "Norway" under keyword
            // "Europe" under category "Places" gets the levels Places, Europe and the path
            // "Europe|Norway".
            collect(node.children, levels, pathAbove, entries);
            continue;
        }
        const QStringList path = pathAbove + QStringList{node.name};
        entries.append({.name = node.name,
                        .levelsAbove = above,
                        .path = path.join(QLatin1Char('|')),
                        .synonyms = node.synonyms});
        collect(node.children, levels, path, entries);
    }
}

// The keyword at the end of `levels`, categories looked through.
KeywordNode* findKeyword(QList<KeywordNode>& nodes, const QStringList& levels)
{
    // The caller must pass at least one level, since first() is read without a check.
    for (KeywordNode& node : nodes) {
        if (node.isCategory) {
            if (KeywordNode* found = findKeyword(node.children, levels))
                return found;
        } else if (sameName(node.name, levels.first())) {
            if (levels.size() == 1)
                return &node;
            // When this branch lacks the remaining levels the loop goes on, so a later sibling of
            // the same name still gets its turn.
            if (KeywordNode* found = findKeyword(node.children, levels.mid(1)))
                return found;
        }
    }
    return nullptr;
}

KeywordNode chainOf(const QStringList& levels)
{
    KeywordNode node{.name = levels.first()};
    if (levels.size() > 1)
        node.children.append(chainOf(levels.mid(1)));
    return node;
}

void mergeInto(QList<KeywordNode>& target, const QList<KeywordNode>& source)
{
    for (const KeywordNode& node : source) {
        KeywordNode* same = nullptr;
        for (KeywordNode& existing : target) {
            // The kind has to match too: a keyword "Sea" is not merged into a category "Sea" but
            // added beside it.
            if (existing.isCategory == node.isCategory && sameName(existing.name, node.name)) {
                same = &existing;
                break;
            }
        }
        if (!same) {
            // Added without synonyms and children; the steps below fill them in as for an existing
            // node, which also folds together duplicates within the source.
            target.append(KeywordNode{.name = node.name, .isCategory = node.isCategory});
            // Stays valid for the rest of this pass, because the recursion appends to the node's
            // children and not to target.
            same = &target.last();
        }
        for (const QString& synonym : node.synonyms) {
            const bool known = std::any_of(same->synonyms.cbegin(), same->synonyms.cend(),
                                           [&](const QString& s) { return sameName(s, synonym); });
            if (!known)
                same->synonyms.append(synonym);
        }
        mergeInto(same->children, node.children);
    }
}

} // namespace

bool KeywordNode::operator==(const KeywordNode& other) const = default;

QList<KeywordListEntry> KeywordList::entries() const
{
    QList<KeywordListEntry> result;
    collect(roots, {}, {}, result);
    return result;
}

int KeywordList::keywordCount() const
{
    return int(entries().size());
}

bool KeywordList::addPath(const QString& path)
{
    const QStringList levels = keywordPathLevels(path);
    if (levels.isEmpty())
        return false;
    // Longest beginning first: with "Europe|Norway" in the list, "Europe|Norway|Oslo" misses at 3
    // levels, hits at 2 and gets "Oslo" appended below Norway.
    for (qsizetype known = levels.size(); known > 0; --known) {
        KeywordNode* deepest = findKeyword(roots, levels.first(known));
        if (!deepest)
            continue;
        if (known == levels.size())
            return false;
        deepest->children.append(chainOf(levels.mid(known)));
        return true;
    }
    // Not even the first level is known, so the whole chain becomes a new root.
    roots.append(chainOf(levels));
    return true;
}

void KeywordList::merge(const KeywordList& other)
{
    mergeInto(roots, other.roots);
}

QStringList keywordPathLevels(const QString& path)
{
    QStringList levels;
    for (const QString& piece : path.split(QLatin1Char('|'))) {
        const QString level = piece.trimmed();
        if (!level.isEmpty())
            levels << level;
    }
    return levels;
}
