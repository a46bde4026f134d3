/*
 * Works out which items a photo holds in given tags, from a metadata map read earlier or from a
 * fresh ExifTool read, and predicts a field's text after a write. Both sources share one test of
 * group and name and store their items under the requested tag in lower case, so either result can
 * be looked up the same way. The prediction plans the write of a single field, finds the current
 * items in the earlier map and combines the two, without running ExifTool.
 */
#include "services/photo_tag_items.h"

#include "services/exiftool_file_argument.h"
#include "services/exiftool_tag_name.h"
#include "utils/errors.h"
#include "utils/json_parse.h"

#include <QCoreApplication>
#include <QSet>

namespace {

// "xmp" for every XMP namespace, "exif" for the EXIF directories, else the group itself.
QString groupFamily(const QString& group)
{
    static const QSet<QString> exifDirectories{QStringLiteral("exif"),    QStringLiteral("ifd0"),
                                               QStringLiteral("ifd1"),    QStringLiteral("exififd"),
                                               QStringLiteral("gps"),     QStringLiteral("interopifd"),
                                               QStringLiteral("subifd"),  QStringLiteral("globparamifd")};
    const QString lower = group.toLower();
    if (lower == QStringLiteral("xmp") || lower.startsWith(QStringLiteral("xmp-")))
        return QStringLiteral("xmp");
    if (exifDirectories.contains(lower))
        return QStringLiteral("exif");
    return lower;
}

// A string is taken out directly because dump() would keep its JSON quotes; other values use their
// JSON text, so true becomes "true".
QString textOf(const nlohmann::ordered_json& value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

QStringList itemsOf(const nlohmann::ordered_json& value)
{
    QStringList items;
    if (value.is_array()) {
        for (const auto& item : value)
            items << textOf(item);
    } else {
        items << textOf(value);
    }
    return items;
}

} // namespace

bool isKeyOfTag(const QString& readKey, const QString& tag)
{
    // Without a colon indexOf gives -1, so mid(0) below keeps the whole text as the name.
    const qsizetype keyColon = readKey.indexOf(QLatin1Char(':'));
    const qsizetype tagColon = tag.indexOf(QLatin1Char(':'));
    const QString keyName = readKey.mid(keyColon + 1);
    const QString tagName = tag.mid(tagColon + 1);
    if (keyName.compare(tagName, Qt::CaseInsensitive) != 0)
        return false;
    if (tagColon < 0)
        return true;
    // The lower bound of 0 matters: left(-1) would return the whole key instead of an empty group.
    const QString keyGroup = readKey.left(std::max<qsizetype>(keyColon, 0));
    const QString tagGroup = tag.left(tagColon);
    if (keyGroup.compare(tagGroup, Qt::CaseInsensitive) == 0)
        return true;
    // "EXIF" and "XMP" stand for their whole family; "XMP-dc" for itself only.
    return groupFamily(keyGroup) == tagGroup.toLower();
}

TagItems tagItemsFromMetadata(const TextMap& metadata, const QStringList& tags)
{
    TagItems items;
    for (const QString& tag : tags) {
        // The first matching key in map order wins. A tag with no match gets no entry at all,
        // which differs from an entry with an empty item.
        for (const auto& [key, value] : metadata) {
            if (!isKeyOfTag(key, tag))
                continue;
            QStringList held;
            // "[a, b]" loses its brackets and splits into "a" and "b"; other text stays one item,
            // commas included.
            if (value.startsWith(QLatin1Char('[')) && value.endsWith(QLatin1Char(']')))
                held = value.mid(1, value.size() - 2).split(QStringLiteral(", "));
            else
                held << value;
            items.insert(tag.toLower(), held);
            break;
        }
    }
    return items;
}

// Path and tags are taken by value so that they live in the coroutine across the suspension; the
// command runner is a reference and must outlive the task.
QCoro::Task<TagItems> readTagItems(ExifToolCommandRunner& commands, QString path, QStringList tags)
{
    TagItems items;
    QStringList arguments{QStringLiteral("-j"), QStringLiteral("-a"), QStringLiteral("-G1")};
    QStringList asked;
    for (const QString& tag : tags) {
        // The writer refuses such a name; it is never read either.
        if (!isValidExifToolTagName(tag))
            continue;
        arguments << QLatin1Char('-') + tag;
        asked << tag;
    }
    // With no tag named, ExifTool would read every tag, so no command is run.
    if (asked.isEmpty())
        co_return items;
    arguments << exifToolFileArgument(path);
    const ProcessResult read = co_await commands.run(arguments);
    if (read.exitCode != 0)
        throw StateError(QStringLiteral("ExifTool could not read what the photo holds: ") +
                         read.standardError.trimmed());
    const nlohmann::ordered_json document = parseJson(read.standardOutput.toUtf8());
    // The JSON output is an array with one object per file; a single path is passed, so only the
    // front object counts.
    if (!document.is_array() || document.empty() || !document.front().is_object())
        co_return items;
    for (const QString& tag : asked) {
        // "-a" can return the same name from several groups; the first in output order is used,
        // which the ordered JSON type preserves.
        for (const auto& [key, value] : document.front().items()) {
            if (isKeyOfTag(QString::fromStdString(key), tag)) {
                items.insert(tag.toLower(), itemsOf(value));
                break;
            }
        }
    }
    co_return items;
}

std::optional<QString> fieldValueAfterWrite(const MetadataTagMapper& mapper, const QString& key,
                                            const QString& value, const TextMap& metadata, KeywordLevels levels)
{
    TextMap one;
    one[key] = value;
    const QList<FieldWrite> writes = plannedFieldWrites(mapper, one, levels);
    if (writes.isEmpty())
        return value.trimmed(); // nothing is written: the field stays as it is
    const auto itemsAfter = [&](const FieldWrite& write) {
        return fieldItemsAfter(write, currentFieldItems(write, tagItemsFromMetadata(metadata, write.tags)));
    };
    const std::optional<QStringList> after = itemsAfter(writes.first());
    // No value from the first write means removal, and the second write is then not looked at.
    if (!after)
        return std::nullopt;
    QString text = after->join(QStringLiteral(", "));
    if (writes.size() > 1) {
        // The second write supplies the hierarchies; when none remain, the text is the flat
        // keywords alone.
        const std::optional<QStringList> hierarchies = itemsAfter(writes[1]);
        if (hierarchies && !hierarchies->isEmpty())
            text = QCoreApplication::translate("TemplateValues", "%1 · hierarchy: %2").arg(text, hierarchies->join(QStringLiteral(", ")));
    }
    return text;
}

// A plan of more than one write for this single field is the sign of a hierarchy; the value itself
// is not parsed here.
bool writesKeywordHierarchy(const MetadataTagMapper& mapper, const QString& key, const QString& value)
{
    TextMap one;
    one[key] = value;
    return plannedFieldWrites(mapper, one).size() > 1;
}
