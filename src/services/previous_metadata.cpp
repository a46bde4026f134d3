#include "services/previous_metadata.h"

#include "services/exiftool_file_argument.h"
#include "services/exiftool_service.h"
#include "services/exiftool_tag_name.h"
#include "services/exiftool_tag_plan.h"
#include "utils/errors.h"

#include <QXmlStreamReader>

namespace {

const QString overwriteInPlace = QStringLiteral("-overwrite_original_in_place");
const QString xmpToolkitTag = QStringLiteral("XMP-x:XMPToolkit");
const QString iptcDigestTag = QStringLiteral("Photoshop:IPTCDigest");

QString groupOf(const QString& tag)
{
    const qsizetype colon = tag.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : tag.left(colon).toLower();
}

// The tags written, and those ExifTool changes along with them: writing any XMP tag renames the
// packet's toolkit, writing IPTC updates the Photoshop digest of the IPTC block. A tag without a
// group (or with an umbrella group) could be either.
QStringList recordedTags(const OrderedMap<QString, QString>& plan)
{
    QStringList tags;
    bool touchesXmp = false;
    bool touchesIptc = false;
    for (const auto& [tag, value] : plan) {
        if (!isValidExifToolTagName(tag))
            continue; // the writer refuses it: nothing of it is written
        tags << tag;
        const QString group = groupOf(tag);
        const bool anyGroup =
            group.isEmpty() || group == QStringLiteral("mwg") || group == QStringLiteral("composite");
        touchesXmp = touchesXmp || anyGroup || group.startsWith(QStringLiteral("xmp"));
        touchesIptc = touchesIptc || anyGroup || group == QStringLiteral("iptc");
    }
    if (touchesXmp && !tags.contains(xmpToolkitTag, Qt::CaseInsensitive))
        tags << xmpToolkitTag;
    if (touchesIptc && !tags.contains(iptcDigestTag, Qt::CaseInsensitive))
        tags << iptcDigestTag;
    return tags;
}

// One tag of ExifTool's XML output ("-X"): the namespace of its element names its groups
// ("http://ns.exiftool.org/EXIF/IFD0/1.0/" for EXIF and IFD0). Unlike its JSON output, which
// gives values that look like numbers or truth values unquoted ("2.50" as 2.5, "TRUE" as true),
// the XML keeps every value's text.
struct ReadTag {
    QStringList groups;
    QString name;
    PreviousTagValue value;
};

QString elementText(QXmlStreamReader& reader)
{
    const bool base64 = reader.attributes().value(QStringLiteral("rdf:datatype")).endsWith(u"base64Binary");
    const QString text = reader.readElementText();
    return base64 ? QString::fromUtf8(QByteArray::fromBase64(text.toLatin1())) : text;
}

ReadTag readTag(QXmlStreamReader& reader)
{
    ReadTag tag;
    tag.name = reader.name().toString();
    const QStringList parts = reader.namespaceUri().toString().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() > 3)
        tag.groups = parts.mid(2, parts.size() - 3); // between "ns.exiftool.org" and the version
    tag.value.present = true;
    const bool base64 = reader.attributes().value(QStringLiteral("rdf:datatype")).endsWith(u"base64Binary");
    QString text;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isCharacters()) {
            text += reader.text();
        } else if (reader.isStartElement()) {
            // A list: rdf:Bag, rdf:Seq or rdf:Alt holding one rdf:li per item.
            tag.value.isList = true;
            while (reader.readNextStartElement())
                tag.value.items << elementText(reader);
        } else if (reader.isEndElement()) {
            break;
        }
    }
    if (!tag.value.isList)
        tag.value.items << (base64 ? QString::fromUtf8(QByteArray::fromBase64(text.toLatin1())) : text);
    return tag;
}

// The tags of each file of the output, by the file named in its description ("rdf:about").
QList<std::pair<QString, QList<ReadTag>>> tagsOfEachFromXml(const QString& xml)
{
    QList<std::pair<QString, QList<ReadTag>>> files;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"Description") {
            files.append({reader.attributes().value(QStringLiteral("rdf:about")).toString(), {}});
            while (reader.readNextStartElement())
                files.last().second << readTag(reader);
        }
    }
    if (reader.hasError())
        throw StateError(QStringLiteral("ExifTool's output could not be read: ") + reader.errorString());
    return files;
}

QList<ReadTag> tagsFromXml(const QString& xml)
{
    QList<ReadTag> tags;
    for (const auto& [file, fileTags] : tagsOfEachFromXml(xml))
        tags << fileTags;
    return tags;
}

// Whether a read tag is the requested one ("EXIF:Make", "IFD0:Make", "Make"): the same name, and
// the requested group among its groups.
bool isRequestedTag(const ReadTag& read, const QString& requested)
{
    const qsizetype colon = requested.indexOf(QLatin1Char(':'));
    const QString name = colon < 0 ? requested : requested.mid(colon + 1);
    if (read.name.compare(name, Qt::CaseInsensitive) != 0)
        return false;
    return colon < 0 || read.groups.contains(requested.left(colon), Qt::CaseInsensitive);
}

PreviousTagValue previousValue(const QList<ReadTag>& read, const QString& tag)
{
    for (const ReadTag& candidate : read) {
        if (isRequestedTag(candidate, tag))
            return candidate.value;
    }
    return {};
}

QString stateText(const ProcessResult& result)
{
    const QString error = result.standardError.trimmed();
    return error.isEmpty() ? QStringLiteral("ExifTool ended with status %1").arg(result.exitCode) : error;
}

} // namespace

namespace previous_metadata {

QCoro::Task<PreviousTags> readPreviousTags(ExifToolService& exifTool, QString path, TextMap fields)
{
    const QStringList tags = recordedTags(exifToolTagPlan(exifTool.tagMapper(), fields));
    PreviousTags previous;
    if (tags.isEmpty())
        co_return previous;

    QStringList arguments{QStringLiteral("-X"), QStringLiteral("-a"), QStringLiteral("-n")};
    for (const QString& tag : tags)
        arguments << QLatin1Char('-') + tag;
    arguments << exifToolFileArgument(path);
    const ProcessResult read = co_await exifTool.run(arguments);
    if (read.exitCode != 0)
        throw StateError(stateText(read));

    const QList<ReadTag> readTags = tagsFromXml(read.standardOutput);
    for (const QString& tag : tags)
        previous[tag] = previousValue(readTags, tag);
    co_return previous;
}

QCoro::Task<QList<PreviousTags>> readTagValuesOfEach(ExifToolService& exifTool, QStringList paths,
                                                     QStringList tags)
{
    QList<PreviousTags> values;
    if (paths.isEmpty())
        co_return values;
    QStringList arguments{QStringLiteral("-X"), QStringLiteral("-a"), QStringLiteral("-n")};
    for (const QString& tag : tags) {
        if (!isValidExifToolTagName(tag))
            throw StateError(tag + QStringLiteral(": ") + invalidTagNameMessage());
        arguments << QLatin1Char('-') + tag;
    }
    QStringList fileArguments;
    for (const QString& path : paths)
        fileArguments << exifToolFileArgument(path);
    arguments << fileArguments;
    const ProcessResult read = co_await exifTool.run(arguments);
    const auto files = tagsOfEachFromXml(read.standardOutput);
    // A file ExifTool could not read has no description: its tags all count as absent, unless
    // nothing at all came back.
    if (read.exitCode != 0 && files.isEmpty())
        throw StateError(stateText(read));
    for (const QString& file : fileArguments) {
        QList<ReadTag> fileTags;
        for (const auto& [about, described] : files) {
            if (about == file)
                fileTags = described;
        }
        PreviousTags fileValues;
        for (const QString& tag : tags)
            fileValues[tag] = previousValue(fileTags, tag);
        values << fileValues;
    }
    co_return values;
}

QCoro::Task<std::optional<QString>> restorePreviousTags(ExifToolService& exifTool, QString path,
                                                        PreviousTags tags)
{
    QStringList arguments{overwriteInPlace};
    for (const auto& [tag, previous] : tags) {
        // The log is a file anyone can edit: its tag names pass the writer's check.
        if (!isValidExifToolTagName(tag))
            co_return tag + QStringLiteral(": ") + invalidTagNameMessage();
        if (!previous.present) {
            arguments << QLatin1Char('-') + tag + QLatin1Char('=');
            continue;
        }
        // "#=" writes the stored value as it was read; "^=" an empty value ("=" alone deletes).
        for (const QString& item : previous.items) {
            arguments << (item.isEmpty() ? QLatin1Char('-') + tag + QStringLiteral("^=")
                                         : QLatin1Char('-') + tag + QStringLiteral("#=") + item);
        }
    }
    if (arguments.size() == 1)
        co_return std::nullopt;
    arguments << exifToolFileArgument(path);
    const ProcessResult written = co_await exifTool.run(arguments);
    if (written.exitCode != 0)
        co_return stateText(written);
    co_return std::nullopt;
}

} // namespace previous_metadata
