#include "utils/rename_pattern.h"

#include "utils/metadata_key.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace {

QString padded(qint64 number, int width)
{
    return QString::number(number).rightJustified(width, QLatin1Char('0'));
}

// Replaces every match of the expression in one pass: replacement text is never searched again,
// so tokens inside an inserted value stay as they are.
QString replaceMatches(const QString& text, const QRegularExpression& expression,
                       const std::function<QString(const QRegularExpressionMatch&)>& replacement)
{
    QString result;
    qsizetype copiedUpTo = 0;
    auto matches = expression.globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        result += QStringView(text).mid(copiedUpTo, match.capturedStart() - copiedUpTo);
        result += replacement(match);
        copiedUpTo = match.capturedEnd();
    }
    result += QStringView(text).mid(copiedUpTo);
    return result;
}

int sequenceWidth(const QString& digits)
{
    bool ok = false;
    const qlonglong width = digits.toLongLong(&ok);
    if (!ok)
        return 3; // more digits than a number holds
    return int(std::min<qlonglong>(width, maxSequenceWidth));
}

// The value of the first entry whose tag name is the token key (letter case and group ignored),
// else of the first whose key contains it, else the token key itself. The exact name comes first
// so that {metadata:author} does not stop at "AuthorsPosition".
QString metadataTokenValue(const TextMap& metadata, const QString& rawKey)
{
    const QString tokenKey = rawKey.trimmed().toLower();
    if (tokenKey.isEmpty())
        return {};
    for (const auto& [key, value] : metadata) {
        if (tagNameOf(key).compare(tokenKey, Qt::CaseInsensitive) == 0)
            return sanitize(value);
    }
    for (const auto& [key, value] : metadata) {
        if (key.toLower().contains(tokenKey))
            return sanitize(value);
    }
    return sanitize(tokenKey);
}

bool isControlCharacter(QChar c)
{
    return c.unicode() <= 0x1F || c.unicode() == 0x7F;
}

const QLatin1String takenPrefix("{taken:");

QString replaceCaptureDateTokens(QString name, const QDateTime& taken)
{
    if (!name.contains(takenPrefix))
        return name;
    const QDate date = taken.date();
    const QTime time = taken.time();
    name.replace(QStringLiteral("{taken:year}"), padded(date.year(), 4));
    name.replace(QStringLiteral("{taken:month}"), padded(date.month(), 2));
    name.replace(QStringLiteral("{taken:day}"), padded(date.day(), 2));
    name.replace(QStringLiteral("{taken:hour}"), padded(time.hour(), 2));
    name.replace(QStringLiteral("{taken:minute}"), padded(time.minute(), 2));
    name.replace(QStringLiteral("{taken:second}"), padded(time.second(), 2));
    return name;
}

} // namespace

QStringList captureDateTokens()
{
    return {QStringLiteral("{taken:year}"),   QStringLiteral("{taken:month}"),
            QStringLiteral("{taken:day}"),    QStringLiteral("{taken:hour}"),
            QStringLiteral("{taken:minute}"), QStringLiteral("{taken:second}")};
}

bool usesCaptureDate(const QString& pattern)
{
    const QStringList tokens = captureDateTokens();
    return std::any_of(tokens.begin(), tokens.end(),
                       [&](const QString& token) { return pattern.contains(token); });
}

QString sanitize(const QString& text)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    // Control characters go first, so that one at either end does not keep white space inside.
    // Tabs and line breaks are white space and become "_" below like any other.
    QString withoutControls = text;
    withoutControls.removeIf([](QChar c) { return isControlCharacter(c) && !c.isSpace(); });

    QString result;
    const QString trimmed = withoutControls.trimmed();
    result.reserve(trimmed.size());
    bool inWhiteSpace = false;
    for (const QChar c : trimmed) {
        if (c.isSpace()) {
            if (!inWhiteSpace)
                result += QLatin1Char('_');
            inWhiteSpace = true;
            continue;
        }
        inWhiteSpace = false;
        result += forbidden.contains(c) ? QLatin1Char('_') : c;
    }
    return result;
}

QString applyRenamePattern(const RenamePatternInput& input)
{
    static const QRegularExpression sequenceWithWidth(QStringLiteral("\\{sequence:(\\d+)\\}"));
    // Only the word "metadata" ignores letter case.
    static const QRegularExpression metadataToken(QStringLiteral("\\{(?i:metadata):([^}]+)\\}"));

    const QDate date = input.date.date();
    const QTime time = input.date.time();
    QString name = input.pattern;
    name.replace(QStringLiteral("{year}"), padded(date.year(), 4));
    name.replace(QStringLiteral("{month}"), padded(date.month(), 2));
    name.replace(QStringLiteral("{hour}"), padded(time.hour(), 2));
    name.replace(QStringLiteral("{minute}"), padded(time.minute(), 2));
    name.replace(QStringLiteral("{second}"), padded(time.second(), 2));
    name.replace(QStringLiteral("{day}"), padded(date.day(), 2));
    if (input.captureDate.isValid())
        name = replaceCaptureDateTokens(name, input.captureDate);

    // The title goes in before the sequence and metadata tokens are replaced, so those tokens
    // inside a title are replaced too.
    name.replace(QStringLiteral("{title}"), sanitize(input.title));

    name = replaceMatches(name, sequenceWithWidth, [&](const QRegularExpressionMatch& match) {
        return padded(input.sequence, sequenceWidth(match.captured(1)));
    });
    name.replace(QStringLiteral("{sequence}"), QString::number(input.sequence));

    name = replaceMatches(name, metadataToken, [&](const QRegularExpressionMatch& match) {
        return metadataTokenValue(input.metadata, match.captured(1));
    });

    if (input.extension.isEmpty() || input.extension.startsWith(QLatin1Char('.')))
        return name + input.extension;
    return name + QLatin1Char('.') + input.extension;
}
