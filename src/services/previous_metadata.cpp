#include "services/previous_metadata.h"

#include "services/exiftool_file_argument.h"
#include "services/exiftool_service.h"
#include "services/exiftool_tag_name.h"
#include "services/exiftool_tag_plan.h"
#include "utils/errors.h"

#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>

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

// The tags of one file of the output, and the file as ExifTool names it.
struct ReadFile {
    QString about;
    QList<ReadTag> tags;
};

QList<ReadFile> filesFromXml(const QString& xml)
{
    QList<ReadFile> files;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"Description") {
            ReadFile file;
            file.about = reader.attributes().value(QStringLiteral("rdf:about")).toString();
            while (reader.readNextStartElement())
                file.tags << readTag(reader);
            files << file;
        }
    }
    if (reader.hasError())
        throw StateError(QStringLiteral("ExifTool's output could not be read: ") + reader.errorString());
    return files;
}

QList<ReadTag> tagsFromXml(const QString& xml)
{
    QList<ReadTag> tags;
    for (const ReadFile& file : filesFromXml(xml))
        tags << file.tags;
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

// Whether ExifTool may take the name for a composite tag: one of its own group, or a name without
// a group, which ExifTool resolves to a writable composite such as GPSPosition when one exists.
bool mayNameCompositeTag(const QString& tag)
{
    const qsizetype colon = tag.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return true;
    QString group = tag.left(colon);
    while (!group.isEmpty() && group.front().isDigit())
        group.remove(0, 1); // a family number in front ("1Composite")
    return group.compare(QLatin1String("Composite"), Qt::CaseInsensitive) == 0;
}

// Every instance of each tag as stored (XML keeps list items and groups apart). The composite
// tags ExifTool would otherwise work out for every photo are left out when none is asked for: a
// large part of the read's cost for a small photo.
QStringList previousValueReadOptions(const QStringList& tags)
{
    QStringList options{QStringLiteral("-X"), QStringLiteral("-a"), QStringLiteral("-n")};
    if (std::none_of(tags.cbegin(), tags.cend(), mayNameCompositeTag))
        options << QStringLiteral("-e");
    return options;
}

QStringList readArguments(const QStringList& tags, const QStringList& paths)
{
    QStringList arguments = previousValueReadOptions(tags);
    for (const QString& tag : tags)
        arguments << QLatin1Char('-') + tag;
    for (const QString& path : paths)
        arguments << exifToolFileArgument(path);
    return arguments;
}

PreviousTags previousTagsIn(const QList<ReadTag>& read, const QStringList& tags)
{
    PreviousTags previous;
    for (const QString& tag : tags)
        previous[tag] = previousValue(read, tag);
    return previous;
}

// Whether writing a tag back cannot reach the block it was in: the file holds it in more than
// one block (family 1: "IPTC" and "IPTC2"), or only in a second block of its kind ("IPTC2",
// which ExifTool reads but no write can address on its own; a write of "IPTC:City" goes to every
// IPTC block, and creates the tag in the main one).
bool livesWhereNoWriteReaches(const QList<ReadTag>& read, const QStringList& tags)
{
    static const QRegularExpression numbered(QStringLiteral("^(.*\\D)(\\d+)$"));
    for (const QString& tag : tags) {
        QSet<QString> locations;
        for (const ReadTag& candidate : read) {
            if (!isRequestedTag(candidate, tag) || candidate.groups.isEmpty())
                continue;
            const QString location = candidate.groups.last();
            locations.insert(location.toLower());
            // A numbered second block of the family: "IPTC2" beside family 0 "IPTC".
            const QRegularExpressionMatch match = numbered.match(location);
            if (match.hasMatch() && match.captured(2).toInt() >= 2 &&
                match.captured(1).compare(candidate.groups.first(), Qt::CaseInsensitive) == 0)
                return true;
        }
        if (locations.size() > 1)
            return true;
    }
    return false;
}

// Whether a tag was worked out by ExifTool from others (GPSPosition from the GPS coordinates): its
// value as read cannot be written back (ExifTool reads the position without the comma its own
// write needs, and the write then deletes the coordinates), so only a copy of the photo restores it.
bool readAsComposite(const QList<ReadTag>& read, const QStringList& tags)
{
    return std::any_of(tags.cbegin(), tags.cend(), [&read](const QString& tag) {
        return std::any_of(read.cbegin(), read.cend(), [&tag](const ReadTag& candidate) {
            return isRequestedTag(candidate, tag) && !candidate.groups.isEmpty() &&
                   candidate.groups.first().compare(QLatin1String("Composite"), Qt::CaseInsensitive) == 0;
        });
    });
}

// ExifToolService's commands, one lease per command.
class ServiceCommands final : public ExifToolCommandRunner {
public:
    explicit ServiceCommands(ExifToolService& exifTool) : exifTool_(exifTool) {}
    QCoro::Task<ProcessResult> run(QStringList arguments) override { return exifTool_.run(std::move(arguments)); }

private:
    ExifToolService& exifTool_;
};

QString stateText(const ProcessResult& result);

// The tags of one photo as read, or a StateError.
QCoro::Task<QList<ReadTag>> readOne(ExifToolCommandRunner& commands, QStringList tags, QString path)
{
    const QStringList arguments = readArguments(tags, QStringList{path});
    const ProcessResult read = co_await commands.run(arguments);
    if (read.exitCode != 0)
        throw StateError(stateText(read));
    co_return tagsFromXml(read.standardOutput);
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
    ServiceCommands commands(exifTool);
    co_return co_await readPreviousTags(commands, exifTool.tagMapper(), path, fields);
}

QCoro::Task<PreviousTags> readPreviousTags(ExifToolCommandRunner& commands, const MetadataTagMapper& mapper,
                                           QString path, TextMap fields)
{
    const QStringList tags = recordedTags(exifToolTagPlan(mapper, fields));
    if (tags.isEmpty())
        co_return PreviousTags{};
    const QList<ReadTag> read = co_await readOne(commands, tags, path);
    co_return previousTagsIn(read, tags);
}

QCoro::Task<QList<PreviousTagsOutcome>> readPreviousTagsOfEach(ExifToolService& exifTool, QList<PhotoFields> photos)
{
    ServiceCommands commands(exifTool);
    co_return co_await readPreviousTagsOfEach(commands, exifTool.tagMapper(), photos);
}

QCoro::Task<QList<PreviousTagsOutcome>> readPreviousTagsOfEach(ExifToolCommandRunner& commands,
                                                               const MetadataTagMapper& mapper,
                                                               QList<PhotoFields> photos)
{
    QList<QStringList> tagsOfEach;
    QStringList allTags;
    QStringList paths;
    for (const PhotoFields& photo : photos) {
        tagsOfEach << recordedTags(exifToolTagPlan(mapper, photo.fields));
        for (const QString& tag : tagsOfEach.last()) {
            if (!allTags.contains(tag))
                allTags << tag;
        }
        if (!tagsOfEach.last().isEmpty())
            paths << photo.path;
    }

    // One command for the group when ExifTool reads every photo without a word, each photo's
    // tags among those of the others. Anything else, and each photo is read on its own, so that
    // each gets its own result.
    QList<ReadFile> files;
    if (paths.size() > 1) {
        std::optional<ProcessResult> read;
        try {
            // "-q": without the count of files read that ExifTool adds to its error output for
            // several files; its warnings still come.
            const QStringList arguments = QStringList{QStringLiteral("-q")} + readArguments(allTags, paths);
            read = co_await commands.run(arguments);
        } catch (...) {
        }
        if (read && read->exitCode == 0 && read->standardError.isEmpty()) {
            try {
                files = filesFromXml(read->standardOutput);
            } catch (...) {
                files.clear();
            }
        }
        bool matches = files.size() == paths.size();
        for (qsizetype index = 0; matches && index < files.size(); ++index)
            matches = files[index].about == exifToolFileArgument(paths[index]);
        if (!matches)
            files.clear();
    }

    QList<PreviousTagsOutcome> outcomes;
    qsizetype fileIndex = 0;
    for (qsizetype index = 0; index < photos.size(); ++index) {
        PreviousTagsOutcome outcome;
        if (tagsOfEach[index].isEmpty()) {
            outcomes << outcome;
            continue;
        }
        QList<ReadTag> read;
        if (!files.isEmpty()) {
            read = files[fileIndex++].tags;
        } else {
            try {
                read = co_await readOne(commands, tagsOfEach[index], photos[index].path);
            } catch (...) {
                outcome.failure = errorText(std::current_exception());
            }
        }
        if (!outcome.failure) {
            outcome.tags = previousTagsIn(read, tagsOfEach[index]);
            outcome.needsWholeCopy = livesWhereNoWriteReaches(read, tagsOfEach[index]) ||
                                     readAsComposite(read, tagsOfEach[index]);
        }
        outcomes << outcome;
    }
    co_return outcomes;
}

QCoro::Task<QList<PreviousTags>> readTagValuesOfEach(ExifToolService& exifTool, QStringList paths,
                                                     QStringList tags)
{
    QList<PreviousTags> values;
    if (paths.isEmpty())
        co_return values;
    QStringList arguments = previousValueReadOptions(tags);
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
    const QList<ReadFile> files = filesFromXml(read.standardOutput);
    // A file ExifTool could not read has no description: its tags all count as absent, unless
    // nothing at all came back.
    if (read.exitCode != 0 && files.isEmpty())
        throw StateError(stateText(read));
    for (const QString& file : fileArguments) {
        QList<ReadTag> fileTags;
        for (const ReadFile& described : files) {
            if (described.about == file)
                fileTags = described.tags;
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
