/*
 * Turns the arguments of a command into the lines ExifTool reads from its argument input. An
 * argument goes out as plain text unless ExifTool would change or skip that line; then it is
 * escaped as a C string. If neither form can carry it, the whole command yields none, so a command
 * is never built with an argument left out.
 */
#include "services/exiftool_command_lines.h"

namespace {

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

// ExifTool rewrites a plain line that looks like "-TAG = value" (white space before "=", one
// space after it): such lines go as C strings, like every line it would trim or skip.
bool plainLineWouldChange(const QString& argument)
{
    // ExifTool skips an empty line and takes one that begins with "#" as a comment.
    if (argument.isEmpty() || argument.front() == QLatin1Char('#'))
        return true;
    if (argument.front().isSpace() || argument.back().isSpace())
        return true;
    for (const QChar c : argument) {
        if (isControl(c) || c == QLatin1Char('\\'))
            return true;
    }
    // "-Artist =x" has its space before the "=" and "-Artist= x" right after it, so both are
    // escaped; "-Artist=a b" stays plain.
    if (argument.front() == QLatin1Char('-')) {
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        if (equals > 0) {
            for (qsizetype i = 0; i < equals; ++i) {
                if (argument[i].isSpace())
                    return true;
            }
            if (equals + 1 < argument.size() && argument[equals + 1] == QLatin1Char(' '))
                return true;
        }
    }
    return false;
}

// None for "$" and "@", but only arguments that need escaping get here: "-Title=$5" goes out as a
// plain line, while the same text with a line break in it has no line at all.
std::optional<QString> cString(const QString& argument)
{
    QString escaped;
    escaped.reserve(argument.size() + 8);
    for (const QChar c : argument) {
        switch (c.unicode()) {
        case 0:
        case '$':
        case '@':
            return std::nullopt;
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        case '\a':
            escaped += QStringLiteral("\\a");
            break;
        case '\b':
            escaped += QStringLiteral("\\b");
            break;
        case '\f':
            escaped += QStringLiteral("\\f");
            break;
        default:
            // Other control characters pass as they are: only a line feed ends a line.
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

std::optional<QByteArray> exifToolArgumentLine(const QString& argument)
{
    if (argument.contains(QChar(0)))
        return std::nullopt;
    if (!plainLineWouldChange(argument))
        return argument.toUtf8() + '\n';
    const auto escaped = cString(argument);
    if (!escaped)
        return std::nullopt;
    return "#[CSTR]" + escaped->toUtf8() + '\n';
}

std::optional<QByteArray> exifToolCommandInput(const QStringList& arguments, const QString& errorMarker,
                                               qint64 number)
{
    // The marker does not pass through exifToolArgumentLine, so it must be text that ExifTool
    // reads unchanged from one plain line.
    QByteArray input = "-echo4\n" + errorMarker.toUtf8() + '\n';
    for (const QString& argument : arguments) {
        const auto line = exifToolArgumentLine(argument);
        if (!line)
            return std::nullopt;
        input += *line;
    }
    return input + "-execute" + QByteArray::number(number) + '\n';
}
