/*
 * Filters in one pass; nothing takes a removed break's place, so "a", line feed, "b" becomes "ab".
 */
#include "utils/single_line_text.h"

QString singleLineText(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code <= 0x1F || code == 0x7F || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            continue;
        kept.append(c);
    }
    return kept;
}
