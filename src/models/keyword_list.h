#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A controlled vocabulary of keywords: a tree of keywords, with categories that only group them
// and synonyms that stand for a keyword. Keyword names are compared without letter case.

struct KeywordNode {
    QString name;
    // A grouping level: shown where its keywords sit, never written as a keyword or a level of a
    // written hierarchy.
    bool isCategory = false;
    QStringList synonyms{};
    QList<KeywordNode> children{};

    // Defined where the type is complete: the children are of this type.
    bool operator==(const KeywordNode& other) const;
};

// One keyword of the list as completions and counts see it.
struct KeywordListEntry {
    QString name;
    // Every level above it, categories included ("Places", "Europe").
    QStringList levelsAbove;
    // What a template writes for it: the keyword levels from the top joined by "|", categories
    // left out ("Europe|Norway").
    QString path;
    QStringList synonyms;

    bool operator==(const KeywordListEntry&) const = default;
};

class KeywordList {
public:
    QList<KeywordNode> roots;

    // The keywords in list order (depth first), categories left out.
    QList<KeywordListEntry> entries() const;
    int keywordCount() const;
    bool isEmpty() const { return roots.isEmpty(); }

    // Adds a keyword given as its written path ("Europe|Denmark"): levels the list has already are
    // reused (letter case aside, looking through categories), the missing ones added below the
    // deepest one found. False when the path is in the list already or names no keyword.
    bool addPath(const QString& path);
    // Adds every keyword, category and synonym of `other` that this list lacks, under the same
    // parents; what both hold is kept once (the first spelling stays).
    void merge(const KeywordList& other);

    bool operator==(const KeywordList&) const = default;
};

// The levels of a written path: split at "|", trimmed, empty levels dropped.
QStringList keywordPathLevels(const QString& path);
