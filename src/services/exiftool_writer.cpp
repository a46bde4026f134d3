// Writing template values into a photo and clearing its metadata: the writing half of
// ExifToolService. Files are written in place, without a backup copy.

#include "services/exiftool_writer.h"

#include "services/descriptive_metadata_clearing.h"
#include "services/exiftool_file_argument.h"
#include "services/exiftool_log.h"
#include "services/exiftool_reader.h"
#include "services/exiftool_service.h"
#include "services/exiftool_tag_name.h"
#include "services/exiftool_tag_plan.h"
#include "services/field_write_plan.h"
#include "services/photo_tag_items.h"
#include "utils/errors.h"

#include <QFileInfo>
#include <QSet>

#include <optional>
#include <vector>

namespace {

const QString overwriteInPlace = QStringLiteral("-overwrite_original_in_place");

AppError failedWriting(const QString& tag, const QString& path, const QString& reason)
{
    return AppError{.code = ErrorCode::tagWriteFailed, .arguments = {tag, path, reason}};
}

// One tag of the plan: its assignments, or whether it is not written at all.
struct TagWrite {
    QString tag;
    QStringList assignments;
    bool refused = false;
    TagOutcome outcome;
};

AppError refusedWriting(const TagWrite& write, const QString& path)
{
    return AppError{.code = ErrorCode::tagNameRefused, .arguments = {write.tag, path}};
}

std::vector<TagWrite> tagWrites(const OrderedMap<QString, TagOutcome>& plan)
{
    std::vector<TagWrite> writes;
    for (const auto& [tag, outcome] : plan) {
        if (!isValidExifToolTagName(tag)) {
            writes.push_back({.tag = tag, .refused = true, .outcome = outcome});
            continue;
        }
        QStringList assignments;
        if (outcome.remove) {
            assignments << QLatin1Char('-') + tag + QLatin1Char('=');
        } else if (isExifToolListTag(tag)) {
            // One "=" assignment per item replaces the whole list with exactly these items.
            // (An emptying "-TAG=" followed by "-TAG+=item" keeps the file's old items: ExifTool
            // then only adds.)
            for (const QString& item : outcome.items)
                assignments << QLatin1Char('-') + tag + QLatin1Char('=') + item;
        } else {
            assignments << QLatin1Char('-') + tag + QLatin1Char('=') + outcome.items.value(0);
        }
        writes.push_back({.tag = tag, .assignments = assignments, .outcome = outcome});
    }
    return writes;
}

// The tags whose present value a write builds on.
QStringList tagsToRead(const QList<FieldWrite>& writes)
{
    QStringList tags;
    for (const FieldWrite& write : writes) {
        if (write.mode != FieldWriteMode::replace && write.mode != FieldWriteMode::remove)
            tags << write.tags;
    }
    tags.removeDuplicates();
    return tags;
}

// The family a group belongs to: "XMP" for every XMP namespace, "EXIF" for the EXIF directories.
QString groupFamily(const QString& group)
{
    static const QSet<QString> exifDirectories{QStringLiteral("exif"),     QStringLiteral("ifd0"),
                                               QStringLiteral("ifd1"),     QStringLiteral("exififd"),
                                               QStringLiteral("gps"),      QStringLiteral("interopifd"),
                                               QStringLiteral("subifd"),   QStringLiteral("globparamifd")};
    const QString lower = group.toLower();
    if (lower == QStringLiteral("xmp") || lower.startsWith(QStringLiteral("xmp-")))
        return QStringLiteral("xmp");
    if (exifDirectories.contains(lower))
        return QStringLiteral("exif");
    return lower;
}

// Whether one command gives the same file as one command per tag in plan order. It does when no
// two tags can reach the same stored tag: two "=" assignments to one list in one command add up
// instead of the later replacing the earlier. Two tags of one name in one family of groups
// (XMP:Subject and XMP-dc:Subject) may be one tag; tags without a group, and groups that stand for
// several others, could reach anything.
bool shareOneCommand(const std::vector<const TagWrite*>& writes)
{
    static const QSet<QString> umbrellaGroups{QStringLiteral("mwg"), QStringLiteral("composite"),
                                              QStringLiteral("all")};
    QSet<QString> seen;
    for (const TagWrite* write : writes) {
        const qsizetype colon = write->tag.indexOf(QLatin1Char(':'));
        if (colon < 0 || umbrellaGroups.contains(write->tag.left(colon).toLower()))
            return false;
        const QString key = groupFamily(write->tag.left(colon)) + QLatin1Char(':') + write->tag.mid(colon + 1).toLower();
        if (seen.contains(key))
            return false;
        seen.insert(key);
    }
    return true;
}

// A TIFF keeps its first image directory whatever is deleted; its descriptive tags go by name.
const QStringList& tiffDescriptiveTags()
{
    static const QStringList tags{
        QStringLiteral("ImageDescription"), QStringLiteral("Make"),       QStringLiteral("Model"),
        QStringLiteral("Software"),         QStringLiteral("ModifyDate"), QStringLiteral("Artist"),
        QStringLiteral("Copyright"),        QStringLiteral("HostComputer"), QStringLiteral("DocumentName"),
        QStringLiteral("PageName"),         QStringLiteral("XPTitle"),    QStringLiteral("XPComment"),
        QStringLiteral("XPAuthor"),         QStringLiteral("XPKeywords"), QStringLiteral("XPSubject"),
        QStringLiteral("Rating"),           QStringLiteral("RatingPercent"),
    };
    return tags;
}

bool isTiff(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QStringLiteral("tif") || suffix == QStringLiteral("tiff");
}

QStringList clearingArguments(const QString& path)
{
    QStringList arguments{overwriteInPlace,
                          QStringLiteral("-all="),
                          QStringLiteral("-icc_profile:all="),
                          QStringLiteral("-xmp:all="),
                          QStringLiteral("-iptc:all="),
                          QStringLiteral("-exif:all=")};
    if (isTiff(path)) {
        for (const QString& tag : tiffDescriptiveTags())
            arguments << QStringLiteral("-IFD0:") + tag + QLatin1Char('=');
    }
    return arguments << exifToolFileArgument(path);
}

// Groups that describe the file or ExifTool itself; they are still reported after clearing.
bool isExemptGroup(const QString& group)
{
    static const QSet<QString> exempt{QStringLiteral("composite"), QStringLiteral("exiftool"),
                                      QStringLiteral("file"), QStringLiteral("system")};
    return exempt.contains(group);
}

// Keys that hold metadata of the photo itself (not of the file or of ExifTool), in read order.
QStringList metadataKeys(const TextMap& embedded)
{
    QStringList keys;
    for (const auto& [key, value] : embedded) {
        const auto group = ExifToolService::metadataGroupName(key);
        if (group && !isExemptGroup(*group))
            keys << key;
    }
    return keys;
}

// A tag named like one of the field vocabulary's tags, or like a TIFF's descriptive tags.
bool isDescriptive(const QString& key)
{
    static const QSet<QString> names = [] {
        QSet<QString> lowered;
        QStringList all = MetadataTagMapper::vocabularyTags();
        for (const QString& tag : all)
            lowered.insert(tag.mid(tag.indexOf(QLatin1Char(':')) + 1).toLower());
        for (const QString& tag : tiffDescriptiveTags())
            lowered.insert(tag.toLower());
        return lowered;
    }();
    const QString trimmed = key.trimmed();
    qsizetype separator = trimmed.indexOf(QLatin1Char(':'));
    if (separator < 0)
        separator = trimmed.indexOf(QLatin1Char(' '));
    return names.contains(trimmed.mid(separator + 1).trimmed().toLower());
}

QString valueOf(const TextMap& map, const QString& key)
{
    const auto found = map.find(key);
    return found == map.end() ? QString() : found->second;
}

} // namespace

ExifToolWriter::ExifToolWriter(const MetadataTagMapper& tagMapper, ExifToolCommandRunner& commands,
                               KeywordLevels keywordLevels)
    : tagMapper_(tagMapper), commands_(commands), keywordLevels_(keywordLevels)
{
}

std::optional<ExifToolWriter::OneCommandPlan> ExifToolWriter::oneCommandPlan(const QString& path,
                                                                             const TextMap& fields) const
{
    // A value built on what the photo holds (append, fill if empty) needs that photo read first:
    // such a photo is written on its own.
    const QList<FieldWrite> fieldWrites = plannedFieldWrites(tagMapper_, fields, keywordLevels_);
    if (needsPhotoValues(fieldWrites))
        return std::nullopt;
    const std::vector<TagWrite> writes = tagWrites(plannedTagOutcomes(fieldWrites, TagItems{}));
    std::vector<const TagWrite*> runnable;
    OneCommandPlan plan;
    for (const TagWrite& write : writes) {
        if (write.refused) {
            plan.refusals << refusedWriting(write, path);
        } else {
            runnable.push_back(&write);
            plan.assignments << write.assignments;
            plan.tags.append({.tag = write.tag, .outcome = write.outcome, .assignments = write.assignments});
        }
    }
    if (runnable.size() > 1 && !shareOneCommand(runnable))
        return std::nullopt;
    plan.tagCount = int(runnable.size());
    return plan;
}

QCoro::Task<MetadataWriteResult> ExifToolWriter::writeMetadata(QString path, MetadataMergeStrategy strategy,
                                                               TextMap fields)
{
    MetadataWriteResult result;
    if (strategy != MetadataMergeStrategy::mergeOverwrite) {
        // Each await on a statement of its own: g++ 12 mishandles temporaries and branches around
        // co_await inside one expression.
        MetadataClearResult cleared;
        if (strategy == MetadataMergeStrategy::replaceAll)
            cleared = co_await clearAllMetadata(path);
        else
            cleared = co_await clearDescriptiveMetadata(path);
        if (!cleared.success) {
            result.errors << cleared.failure;
            co_return result;
        }
    }

    const QList<FieldWrite> fieldWrites = plannedFieldWrites(tagMapper_, fields, keywordLevels_);
    TagItems current;
    // After clearing everything the photo holds nothing: no need to ask.
    if (needsPhotoValues(fieldWrites) && strategy != MetadataMergeStrategy::replaceAll) {
        std::optional<QString> readFailure;
        try {
            current = co_await readTagItems(commands_, path, tagsToRead(fieldWrites));
        } catch (const StateError& error) {
            readFailure = errorText(error);
        }
        if (readFailure) {
            // Appending or filling without knowing what is there could lose what is there.
            result.errors << AppError{.code = ErrorCode::readBeforeWriteFailed, .arguments = {path, *readFailure}};
            co_return result;
        }
    }
    const std::vector<TagWrite> writes = tagWrites(plannedTagOutcomes(fieldWrites, current));
    std::vector<const TagWrite*> runnable;
    for (const TagWrite& write : writes) {
        if (!write.refused)
            runnable.push_back(&write);
    }

    if (runnable.size() > 1 && shareOneCommand(runnable)) {
        QStringList arguments{overwriteInPlace};
        for (const TagWrite* write : runnable)
            arguments << write->assignments;
        arguments << exifToolFileArgument(path);
        const ProcessResult written = co_await commands_.run(arguments);
        if (written.exitCode == 0 && written.standardError.isEmpty()) {
            // Every tag went in without a word from ExifTool: what one run per tag would report.
            for (const TagWrite& write : writes) {
                if (write.refused)
                    result.errors << refusedWriting(write, path);
                else
                    ++result.writtenTagCount;
            }
            co_return result;
        }
        qCDebug(exifToolLog) << "writing" << path << "again tag by tag: status" << written.exitCode;
    }

    for (const TagWrite& write : writes) {
        if (write.refused) {
            result.errors << refusedWriting(write, path);
            continue;
        }
        QStringList arguments{overwriteInPlace};
        arguments << write.assignments << exifToolFileArgument(path);
        const ProcessResult written = co_await commands_.run(arguments);
        if (written.exitCode == 0)
            ++result.writtenTagCount;
        else
            result.errors << failedWriting(write.tag, path, written.standardError);
    }
    co_return result;
}

QCoro::Task<MetadataClearResult> ExifToolWriter::clearAllMetadata(QString path)
{
    const QStringList clearing = clearingArguments(path);
    const ProcessResult cleared = co_await commands_.run(clearing);
    if (cleared.exitCode != 0) {
        co_return MetadataClearResult{
            .success = false,
            .failure = {.code = ErrorCode::metadataClearFailed, .arguments = {path, cleared.standardError}},
        };
    }
    co_return co_await verifyCleared(path, clearing);
}

QCoro::Task<MetadataClearResult> ExifToolWriter::clearDescriptiveMetadata(QString path)
{
    const QStringList clearing = descriptive_metadata::clearingArguments(path);
    const ProcessResult cleared = co_await commands_.run(clearing);
    if (cleared.exitCode != 0) {
        co_return MetadataClearResult{
            .success = false,
            .failure = {.code = ErrorCode::metadataClearFailed, .arguments = {path, cleared.standardError}},
        };
    }
    ExifToolReader reader(commands_);
    TextMap embedded;
    std::exception_ptr readFailure;
    try {
        embedded = co_await reader.readEmbeddedMetadata(path);
    } catch (...) {
        readFailure = std::current_exception();
    }
    if (readFailure) {
        co_return MetadataClearResult{
            .success = false,
            .failure = {.code = ErrorCode::metadataClearUnverified, .arguments = {path, errorText(readFailure)}},
        };
    }
    const QStringList left = descriptive_metadata::keysLeftAfterClearing(path, embedded);
    if (left.isEmpty())
        co_return MetadataClearResult{.success = true, .failure = {}};
    co_return MetadataClearResult{
        .success = false,
        .failure = {.code = ErrorCode::metadataClearLeftTags,
                    .arguments = {path, left.first(), QString::number(left.size())}},
    };
}

QCoro::Task<MetadataClearResult> ExifToolWriter::verifyCleared(QString path, QStringList clearing)
{
    const auto failedWith = [&](const QString& reason) {
        return MetadataClearResult{
            .success = false, .failure = {.code = ErrorCode::metadataClearUnverified, .arguments = {path, reason}}};
    };
    const auto stillPresent = [&](const QStringList& remaining) {
        return MetadataClearResult{
            .success = false,
            .failure = {.code = ErrorCode::metadataClearLeftTags,
                        .arguments = {path, remaining.first(), QString::number(remaining.size())}},
        };
    };

    ExifToolReader reader(commands_);
    TextMap embedded;
    std::exception_ptr readFailure;
    try {
        embedded = co_await reader.readEmbeddedMetadata(path);
    } catch (...) {
        readFailure = std::current_exception();
    }
    if (readFailure)
        co_return failedWith(errorText(readFailure));

    const QStringList remaining = metadataKeys(embedded);
    if (remaining.isEmpty())
        co_return MetadataClearResult{.success = true, .failure = {}};
    QStringList descriptive;
    for (const QString& key : remaining) {
        if (isDescriptive(key))
            descriptive << key;
    }
    if (!descriptive.isEmpty())
        co_return stillPresent(descriptive);

    // What is left may be the file's structure (a PNG's header, a JPEG's Adobe segment, a TIFF's
    // first directory), which no clearing removes. Anything a second clearing still removes was
    // left behind by the first.
    const ProcessResult again = co_await commands_.run(clearing);
    if (again.exitCode != 0)
        co_return failedWith(again.standardError);
    TextMap afterwards;
    try {
        afterwards = co_await reader.readEmbeddedMetadata(path);
    } catch (...) {
        readFailure = std::current_exception();
    }
    if (readFailure)
        co_return failedWith(errorText(readFailure));
    QStringList removedAgain;
    for (const QString& key : remaining) {
        if (!afterwards.contains(key) || valueOf(afterwards, key) != valueOf(embedded, key))
            removedAgain << key;
    }
    for (const QString& key : metadataKeys(afterwards)) {
        if (!embedded.contains(key))
            removedAgain << key;
    }
    if (removedAgain.isEmpty())
        co_return MetadataClearResult{.success = true, .failure = {}};
    co_return stillPresent(removedAgain);
}

std::optional<QString> ExifToolService::metadataGroupName(const QString& key)
{
    const QString trimmed = key.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const auto colon = trimmed.indexOf(QLatin1Char(':'));
    const auto space = trimmed.indexOf(QLatin1Char(' '));
    if (colon >= 1 && (space < 0 || colon < space))
        return trimmed.left(colon).toLower();
    if (space >= 1)
        return trimmed.left(space).toLower();
    return std::nullopt;
}
