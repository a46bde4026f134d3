/*
 * Suggests keywords for the part of a comma-separated value that the cursor is in, and writes the
 * chosen one back. The steps fit together in order: keywordPieceAt() finds the piece, its text
 * goes to keywordCompletions(), and the same piece goes to withKeywordChosen(). The piece holds
 * offsets into the value, so it must be used with the very value it was taken from. Nothing is
 * kept between calls.
 */
#include "features/templates/application/keyword_completion.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

bool startsWith(const QString& text, const QString& typed)
{
    return text.startsWith(typed, Qt::CaseInsensitive);
}

// Whether a word of the text (after a character that is not a letter or digit) starts with it.
bool wordStartsWith(const QString& text, const QString& typed)
{
    // Starts at 1 because a match at the very start is startsWith()'s case. In "New York" position
    // 4 follows a space, so "york" matches there, while "ork" matches nowhere.
    for (qsizetype at = 1; at < text.size(); ++at) {
        if (!text[at - 1].isLetterOrNumber() && text[at].isLetterOrNumber() &&
            QStringView(text).mid(at).startsWith(typed, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool same(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

QList<KeywordCompletion> keywordCompletions(const QList<KeywordListEntry>& entries, const QString& typed, int limit)
{
    const QString text = typed.trimmed();
    if (text.isEmpty() || limit <= 0)
        return {};
    // One bucket for each rank. An entry goes into one bucket at most, so it cannot be suggested
    // twice, and joining the buckets keeps list order within a rank.
    QList<KeywordCompletion> ranked[3];
    if (text.contains(QLatin1Char('|'))) {
        // The typed path is split into levels and joined again with bare bars, the form in which
        // it is compared with the entry's path.
        const QString path = keywordPathLevels(text).join(QLatin1Char('|'));
        for (const KeywordListEntry& entry : entries) {
            if (startsWith(entry.path, path))
                ranked[0] << KeywordCompletion{entry};
        }
    } else {
        for (const KeywordListEntry& entry : entries) {
            if (startsWith(entry.name, text)) {
                ranked[0] << KeywordCompletion{entry};
            } else if (wordStartsWith(entry.name, text)) {
                ranked[1] << KeywordCompletion{entry};
            } else {
                for (const QString& synonym : entry.synonyms) {
                    if (startsWith(synonym, text) || wordStartsWith(synonym, text)) {
                        ranked[2] << KeywordCompletion{entry, synonym};
                        // One matching synonym is enough; going on would list the entry again for
                        // each further match.
                        break;
                    }
                }
            }
        }
    }
    QList<KeywordCompletion> completions = ranked[0] + ranked[1] + ranked[2];
    if (completions.size() > limit)
        completions.resize(limit);
    return completions;
}

bool isKnownKeyword(const QList<KeywordListEntry>& entries, const QString& keyword)
{
    // Unlike completion, this compares whole texts: "Nor" is not known merely because "Norway" is
    // in the list.
    const QString path = keywordPathLevels(keyword).join(QLatin1Char('|'));
    for (const KeywordListEntry& entry : entries) {
        if (same(entry.name, keyword) || same(entry.path, path))
            return true;
        for (const QString& synonym : entry.synonyms) {
            if (same(synonym, keyword))
                return true;
        }
    }
    return false;
}

QString keywordPlaceText(const KeywordListEntry& entry)
{
    if (entry.levelsAbove.isEmpty())
        return entry.name;
    // Both texts go into a single arg() call, so a "%2" inside a keyword's name is not taken for a
    // placeholder.
    return QCoreApplication::translate("KeywordList", "%1 — %2")
        .arg(entry.name, entry.levelsAbove.join(QStringLiteral(" › ")));
}

KeywordPiece keywordPieceAt(const QString& value, qsizetype cursor)
{
    cursor = std::clamp<qsizetype>(cursor, 0, value.size());
    // lastIndexOf() takes -1 to mean the last character, so cursor 0 needs its own case. The
    // search starts left of the cursor, so a cursor right before a comma still belongs to the
    // piece on its left: in "a, b" cursor 1 gives [0, 1) and cursor 2 gives [2, 4) with the text
    // "b".
    const qsizetype comma = cursor == 0 ? -1 : value.lastIndexOf(QLatin1Char(','), cursor - 1);
    const qsizetype start = comma + 1;
    qsizetype end = value.indexOf(QLatin1Char(','), cursor);
    if (end < 0)
        end = value.size();
    return {.start = start, .end = end, .text = value.mid(start, end - start).trimmed()};
}

KeywordChoice withKeywordChosen(const QString& value, const KeywordPiece& piece, const QString& keyword)
{
    QString before = value.left(piece.start);
    // Blanks before the piece are cut so that the one space added below is the only one.
    while (!before.isEmpty() && before.back().isSpace())
        before.chop(1);
    const QString after = value.mid(piece.end);
    const QString lead = before.isEmpty() ? QString() : before + QLatin1Char(' ');
    const qsizetype cursor = lead.size() + keyword.size();
    // With nothing but blanks after the piece, ", " is added and the cursor goes behind it:
    // choosing "Berlin" for the piece [2, 4) of "a, b" gives "a, Berlin, " and cursor 11.
    // Otherwise the rest of the value brings its own comma and the cursor stops right after the
    // keyword.
    const bool last = after.trimmed().isEmpty();
    return {.value = lead + keyword + (last ? QStringLiteral(", ") : after), .cursor = last ? cursor + 2 : cursor};
}
