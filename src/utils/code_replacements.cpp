/*
 * Finds codes written between backslashes in one pass from left to right and copies the text
 * around them into a new string.
 */
#include "utils/code_replacements.h"

#include <QRegularExpression>

namespace {

const QRegularExpression& codePattern()
{
    // Compiled once and shared by both functions below.
    static const QRegularExpression pattern(QStringLiteral("\\\\([^\\\\\\s]+)\\\\"));
    return pattern;
}

} // namespace

bool containsCode(const QString& text)
{
    return text.contains(QLatin1Char('\\')) && text.contains(codePattern());
}

QString expandCodes(const QString& text, const CodeReplacements& codes, QStringList* unknownCodes)
{
    if (!text.contains(QLatin1Char('\\')))
        return text;
    QString result;
    qsizetype copiedUpTo = 0;
    // Matches do not overlap: in "\a\b\" the middle backslash closes the first code, so b is not
    // read as one.
    auto matches = codePattern().globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        const QString code = match.captured(1);
        const auto found = codes.find(code);
        if (found == codes.end()) {
            if (unknownCodes && !unknownCodes->contains(code))
                *unknownCodes << code;
            // copiedUpTo stays put, so the unknown code is copied along with the text before the
            // next replacement.
            continue;
        }
        result += QStringView(text).mid(copiedUpTo, match.capturedStart() - copiedUpTo);
        result += found->second;
        copiedUpTo = match.capturedEnd();
    }
    result += QStringView(text).mid(copiedUpTo);
    return result;
}
