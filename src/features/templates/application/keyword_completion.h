#pragma once

#include "models/keyword_list.h"

#include <QList>
#include <QString>

// Completing the keyword being typed in a comma-separated keyword value from the keyword list.

struct KeywordCompletion {
    KeywordListEntry entry;
    // The synonym the text matched, when it matched the keyword through one.
    QString synonym{};

    bool operator==(const KeywordCompletion&) const = default;
};

// The list's keywords that the typed text may mean, at most `limit`, letter case aside: first
// those whose name starts with it, then those with a word starting with it ("york" finds "New
// York"), then those with such a synonym; in list order within each. A text with "|" is matched
// against the start of written paths ("europe|no" finds "Europe|Norway").
QList<KeywordCompletion> keywordCompletions(const QList<KeywordListEntry>& entries, const QString& typed, int limit);

// Whether the keyword (a name, a synonym or a written path) is in the list, letter case aside.
bool isKnownKeyword(const QList<KeywordListEntry>& entries, const QString& keyword);

// Where a keyword sits in the list, for people: "Norway — Places › Europe"; the name alone at
// the top.
QString keywordPlaceText(const KeywordListEntry& entry);

// The piece of a comma-separated value that the cursor is in: [start, end) and its text trimmed.
struct KeywordPiece {
    qsizetype start = 0;
    qsizetype end = 0;
    QString text;
};
KeywordPiece keywordPieceAt(const QString& value, qsizetype cursor);

// The value with the piece replaced by `keyword` (", " before it after an earlier keyword, and
// ", " after it when it is the last, so the next one can be typed at once), and the cursor
// position right after what was inserted.
struct KeywordChoice {
    QString value;
    qsizetype cursor = 0;
};
KeywordChoice withKeywordChosen(const QString& value, const KeywordPiece& piece, const QString& keyword);
