/*
 * Works out the name a photo would get from a rename pattern once a template has been written,
 * without touching the photo. It first builds the metadata as it would be after the write, then
 * picks a title from it, and passes both to applyRenamePattern. The NamePredictionRules given to
 * each step decide what current metadata survives, which aliases exist and how the title is looked
 * up.
 */
#include "services/name_prediction.h"

#include "services/batch_rename_target.h"
#include "services/descriptive_metadata_clearing.h"
#include "utils/rename_pattern.h"

#include <QFileInfo>
#include <QStringList>

namespace {

// Lower-case aliases by the field key's last segment (besides "author" for a creator).
QStringList extraAliasesFor(const QString& segment)
{
    // The comparison is exact, so the segment must already be lower-cased, as
    // metadataAfterTemplate does.
    if (segment == QLatin1String("creator"))
        return {QStringLiteral("creator")};
    if (segment == QLatin1String("headline"))
        return {QStringLiteral("headline")};
    if (segment == QLatin1String("description") || segment == QLatin1String("caption"))
        return {QStringLiteral("description")};
    if (segment == QLatin1String("keywords") || segment == QLatin1String("subject"))
        return {QStringLiteral("keywords")};
    if (segment == QLatin1String("copyright") || segment == QLatin1String("copyrightnotice"))
        return {QStringLiteral("copyright")};
    return {};
}

bool isBlank(const QString& value)
{
    return value.trimmed().isEmpty();
}

} // namespace

NamePredictionRules NamePredictionRules::forBatch(MetadataMergeStrategy strategy)
{
    // With replaceAll the prediction starts from an empty map, and keepCameraDataOnly has no
    // effect because it is read only when current metadata is kept.
    return {.keepCurrentMetadata = strategy != MetadataMergeStrategy::replaceAll,
            .keepCameraDataOnly = strategy == MetadataMergeStrategy::replaceDescriptive,
            .allAliases = true,
            .titleInAnyCase = true};
}

namespace name_prediction {

TextMap metadataAfterTemplate(const TextMap& fullMetadata, const TextMap& fields,
                              const NamePredictionRules& rules)
{
    TextMap predicted;
    if (rules.keepCurrentMetadata) {
        for (const auto& [key, value] : fullMetadata) {
            if (!rules.keepCameraDataOnly || !descriptive_metadata::isRemovedByClearing(key))
                predicted[key] = value;
        }
    }
    for (const auto& [rawKey, rawValue] : fields) {
        const QString value = rawValue.trimmed();
        // A blank template field is passed over, so a value kept from the photo stays in place.
        if (value.isEmpty())
            continue;
        const QString key = rawKey.trimmed();
        // Without a dot, lastIndexOf gives -1 and the whole key is the segment. "XMP.Title" is
        // stored as "XMP.Title", "Title" and "XMP Title"; when two fields share a last segment,
        // the one read later sets the short key.
        const QString lastSegment = key.mid(key.lastIndexOf(QLatin1Char('.')) + 1);
        const QString segment = lastSegment.toLower();
        // An existing key keeps its place in the map.
        predicted[key] = value;
        predicted[lastSegment] = value;
        predicted[QString(key).replace(QLatin1Char('.'), QLatin1Char(' '))] = value;
        if (segment == QLatin1String("creator"))
            predicted[QStringLiteral("author")] = value;
        if (rules.allAliases) {
            for (const QString& alias : extraAliasesFor(segment))
                predicted[alias] = value;
        }
    }
    return predicted;
}

std::optional<QString> firstMetadataValue(const TextMap& metadata, const NamePredictionRules& rules)
{
    // The order is the priority: "XMP.Title" is tried exactly and, if the rules allow, in any
    // letter case before "Title" is looked at. A blank value does not end the search, and the
    // value found is returned untrimmed.
    for (const QString& candidate : {QStringLiteral("XMP.Title"), QStringLiteral("Title")}) {
        if (const auto exact = metadata.find(candidate); exact != metadata.end() && !isBlank(exact->second))
            return exact->second;
        if (!rules.titleInAnyCase)
            continue;
        for (const auto& [key, value] : metadata) {
            if (key.compare(candidate, Qt::CaseInsensitive) == 0 && !isBlank(value))
                return value;
        }
    }
    return std::nullopt;
}

QString newName(const PhotoItem& photo, const TextMap& predicted, const QString& pattern,
                int sequence, const QDateTime& now, const QDateTime& captureDate,
                const NamePredictionRules& rules, const std::optional<SequenceNumbers>& numbers)
{
    // The title comes from the predicted metadata, then from the photo's summary, and last from
    // the file name without its extension.
    QString title;
    if (const auto fromMetadata = firstMetadataValue(predicted, rules))
        title = *fromMetadata;
    else if (const auto summaryTitle = photo.metadataSummary.find(QStringLiteral("Title"));
             summaryTitle != photo.metadataSummary.end())
        title = summaryTitle->second;
    else
        title = withoutExtension(photo.fileName);
    return applyRenamePattern({
        .date = now,
        .extension = fileExtension(photo.fileName),
        .metadata = predicted,
        .pattern = pattern,
        .sequence = sequence,
        .title = title,
        .captureDate = captureDate,
        .fileName = photo.fileName,
        .folder = QFileInfo(photo.path).path(),
        .numbers = numbers,
    });
}

// Joins the two steps for one photo. A caller that already holds the predicted metadata can call
// newName directly; the same rules should reach both steps, since each reads different members of
// them.
QString predictName(const PhotoItem& photo, const TextMap& fields, const QString& pattern,
                    int sequence, const QDateTime& now, const QDateTime& captureDate,
                    const NamePredictionRules& rules, const std::optional<SequenceNumbers>& numbers)
{
    const TextMap predicted = metadataAfterTemplate(photo.fullMetadata, fields, rules);
    return newName(photo, predicted, pattern, sequence, now, captureDate, rules, numbers);
}

} // namespace name_prediction
