#include "services/exiftool_json_import.h"

#include <QRegularExpression>

namespace {

// Tags that ExifTool keeps as lists: several items are several entries, as with one assignment
// per item.
bool isKnownListTag(const QString& tag)
{
    static const QStringList lists{QStringLiteral("XMP-dc:Subject"), QStringLiteral("IPTC:Keywords"),
                                   QStringLiteral("XMP-lr:HierarchicalSubject"),
                                   QStringLiteral("XMP-iptcExt:PersonInImage")};
    return lists.contains(tag, Qt::CaseInsensitive);
}

// Names the import never writes.
bool isSkippedOnImport(const QString& tag)
{
    static const QRegularExpression skipped(QStringLiteral("\\b(SourceFile|Directory|FileName)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return skipped.match(tag).hasMatch();
}

// ExifTool's import turns a value of this shape into the bytes it encodes.
bool wouldBeDecoded(const QString& value)
{
    return value.startsWith(QLatin1String("base64:"));
}

// A JSON string that ExifTool's reader turns back into exactly `text`. Its reader first replaces
// every "\uXXXX" and then every other backslash escape, so a backslash is written as two encoded
// ones: the first pass makes them "\\", the second one "\". Quotes and control characters are
// encoded too; everything else is plain UTF-8.
QByteArray jsonString(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += QLatin1Char('"');
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\\')
            escaped += QStringLiteral("\\u005c\\u005c");
        else if (unit == u'"' || unit < 0x20 || unit == 0x7f)
            escaped += QStringLiteral("\\u%1").arg(unsigned(unit), 4, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    escaped += QLatin1Char('"');
    return escaped.toUtf8();
}

bool carriesExactly(const QString& text)
{
    return !text.contains(QChar(0));
}

} // namespace

std::optional<QByteArray> exifToolJsonImportEntry(const QString& fileArgument,
                                                  const QList<std::pair<QString, TagOutcome>>& tags)
{
    if (fileArgument.contains(QLatin1Char('\\')) || !carriesExactly(fileArgument))
        return std::nullopt;
    QByteArray entry = "{\"SourceFile\":" + jsonString(fileArgument);
    for (const auto& [tag, outcome] : tags) {
        if (outcome.remove || outcome.items.isEmpty() || isSkippedOnImport(tag) || !carriesExactly(tag))
            return std::nullopt;
        if (outcome.items.size() > 1 && !isKnownListTag(tag))
            return std::nullopt;
        for (const QString& item : outcome.items) {
            if (item.isEmpty() || wouldBeDecoded(item) || !carriesExactly(item))
                return std::nullopt;
        }
        entry += ',' + jsonString(tag) + ':';
        if (outcome.items.size() == 1) {
            entry += jsonString(outcome.items.first());
            continue;
        }
        entry += '[';
        for (qsizetype index = 0; index < outcome.items.size(); ++index)
            entry += (index == 0 ? "" : ",") + jsonString(outcome.items[index]);
        entry += ']';
    }
    return entry + '}';
}

QByteArray exifToolJsonImportDocument(const QList<QByteArray>& entries)
{
    QByteArray document = "[\n";
    for (qsizetype index = 0; index < entries.size(); ++index)
        document += entries[index] + (index + 1 < entries.size() ? ",\n" : "\n");
    return document + "]\n";
}

QStringList exifToolJsonImportOptions(const QStringList& shared, const QString& importFile)
{
    // Assignments before the import are what ExifTool restores for each photo before adding the
    // photo's own values.
    QStringList options{QStringLiteral("-v"), QStringLiteral("-q"), QStringLiteral("-overwrite_original_in_place")};
    return options << shared << QStringLiteral("-j=") + importFile;
}
