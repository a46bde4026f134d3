// Writing template values into a photo and clearing its metadata: the writing half of
// ExifToolService. Every tag is written by its own ExifTool run, in place, without a backup copy.

#include "services/exiftool_file_argument.h"
#include "services/exiftool_service.h"
#include "services/exiftool_tag_name.h"
#include "utils/errors.h"

#include <QSet>

namespace {

const QString overwriteInPlace = QStringLiteral("-overwrite_original_in_place");

// Tag to value, in the order the template's fields first name each tag. A tag that a later field
// maps to again keeps its place and takes the later value; blank values leave the file's tag alone.
OrderedMap<QString, QString> tagPlan(const MetadataTagMapper& mapper, const TextMap& fields)
{
    OrderedMap<QString, QString> plan;
    for (const auto& [fieldKey, rawValue] : fields) {
        const QString value = rawValue.trimmed();
        if (value.isEmpty())
            continue;
        QStringList tags = mapper.tagsForField(fieldKey);
        tags.removeDuplicates();
        for (const QString& tag : tags)
            plan[tag] = value;
    }
    return plan;
}

// Keyword-like tags hold lists: the value is a comma-separated list of items.
bool isListTag(const QString& tag)
{
    const QString lower = tag.toLower();
    return lower.contains(QStringLiteral("keywords")) || lower.contains(QStringLiteral("subject"));
}

QStringList listItems(const QString& value)
{
    QStringList items;
    for (const QString& piece : value.split(QLatin1Char(','))) {
        const QString item = piece.trimmed();
        if (!item.isEmpty())
            items << item;
    }
    return items;
}

QString failedWriting(const QString& tag, const QString& path, const QString& reason)
{
    return QStringLiteral("Failed writing ") + tag + QStringLiteral(" for ") + path +
           QStringLiteral(": ") + reason;
}

// Groups that describe the file or ExifTool itself; they are still reported after clearing.
bool isExemptGroup(const QString& group)
{
    static const QSet<QString> exempt{QStringLiteral("composite"), QStringLiteral("exiftool"),
                                      QStringLiteral("file"), QStringLiteral("system")};
    return exempt.contains(group);
}

} // namespace

QCoro::Task<MetadataWriteResult> ExifToolService::writeMetadata(QString path,
                                                                MetadataMergeStrategy strategy,
                                                                TextMap fields)
{
    MetadataWriteResult result;
    if (strategy == MetadataMergeStrategy::replaceAll) {
        const MetadataClearResult cleared = co_await clearAllMetadata(path);
        if (!cleared.success) {
            result.errors << cleared.message;
            co_return result;
        }
    }

    const auto plan = tagPlan(tagMapper_, fields);
    for (const auto& [tag, value] : plan) {
        if (!isValidExifToolTagName(tag)) {
            result.errors << failedWriting(tag, path, invalidTagNameMessage());
            continue;
        }
        QStringList arguments{overwriteInPlace};
        if (isListTag(tag)) {
            const QStringList items = listItems(value);
            if (items.isEmpty())
                continue;
            // One "=" assignment per item replaces the whole list with exactly these items.
            // (An emptying "-TAG=" followed by "-TAG+=item" keeps the file's old items: ExifTool
            // then only adds.)
            for (const QString& item : items)
                arguments << QLatin1Char('-') + tag + QLatin1Char('=') + item;
        } else {
            arguments << QLatin1Char('-') + tag + QLatin1Char('=') + value;
        }
        arguments << exifToolFileArgument(path);

        const ProcessResult written = co_await run(arguments);
        if (written.exitCode == 0)
            ++result.writtenTagCount;
        else
            result.errors << failedWriting(tag, path, written.standardError);
    }
    co_return result;
}

QCoro::Task<MetadataClearResult> ExifToolService::clearAllMetadata(QString path)
{
    QStringList arguments{overwriteInPlace};
    arguments << QStringLiteral("-all=") << QStringLiteral("-icc_profile:all=")
              << QStringLiteral("-xmp:all=") << QStringLiteral("-iptc:all=")
              << QStringLiteral("-exif:all=") << exifToolFileArgument(path);
    const ProcessResult cleared = co_await run(arguments);
    if (cleared.exitCode != 0) {
        co_return MetadataClearResult{
            .success = false,
            .message = QStringLiteral("Failed clearing existing metadata for ") + path +
                       QStringLiteral(": ") + cleared.standardError,
        };
    }

    const QString verificationFailed = QStringLiteral("Metadata clear verification failed for ") + path;
    TextMap embedded;
    std::exception_ptr readFailure;
    try {
        embedded = co_await readEmbeddedMetadata(path);
    } catch (...) {
        readFailure = std::current_exception();
    }
    if (readFailure)
        co_return MetadataClearResult{.success = false,
                                      .message = verificationFailed + QStringLiteral(": ") +
                                                 errorText(readFailure)};

    QStringList remaining;
    for (const auto& [key, value] : embedded) {
        const auto group = metadataGroupName(key);
        if (group && !isExemptGroup(*group))
            remaining << key;
    }
    if (remaining.isEmpty())
        co_return MetadataClearResult{.success = true, .message = {}};
    co_return MetadataClearResult{
        .success = false,
        .message = verificationFailed + QStringLiteral(". Still present: ") + remaining.first() +
                   QStringLiteral(" (") + QString::number(remaining.size()) +
                   QStringLiteral(" tag(s) remain)."),
    };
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
