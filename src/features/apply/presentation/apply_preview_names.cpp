/*
 * Predicts a photo's new file name without touching the file. The template's values are first laid
 * over a copy of the photo's metadata, then a title is looked up in the result, and both go with
 * the date and sequence number into applyRenamePattern. The panel and dialog variants share these
 * helpers and part ways only at the title lookup. All functions work on their arguments alone and
 * keep no state.
 */
#include "features/apply/presentation/apply_preview_names.h"

#include "utils/rename_pattern.h"

#include <QFileInfo>

namespace apply_preview {

namespace {

void put(TextMap& map, const QString& key, const QString& value)
{
    map[key] = value;  // an existing key keeps its place
}

// The map is a copy, so the photo's metadata stays as it was. A field "XMP.dc.Creator" with " Ann
// " stores "Ann" under "XMP.dc.Creator", "Creator", "XMP dc Creator" and "author". When two fields
// share a last segment, the later one wins there.
TextMap withTemplateFields(TextMap map, const TextMap& fields)
{
    for (const auto& [rawKey, rawValue] : fields) {
        const QString value = rawValue.trimmed();
        // A blank template value writes nothing, so the photo's own value remains.
        if (value.isEmpty())
            continue;
        const QString key = rawKey.trimmed();
        const QString lastSegment = key.section(QLatin1Char('.'), -1);
        put(map, key, value);
        put(map, lastSegment, value);
        put(map, QString(key).replace(QLatin1Char('.'), QLatin1Char(' ')), value);
        if (lastSegment.toLower() == QLatin1String("creator"))
            put(map, QStringLiteral("author"), value);
    }
    return map;
}

// A value of blanks alone is treated as missing, and the lookup moves on to the next key.
bool counts(const QString& value)
{
    return !value.trimmed().isEmpty();
}

// The order is the precedence: "Title" is used only when "XMP.Title" yields nothing.
const QString titleCandidates[] = {QStringLiteral("XMP.Title"), QStringLiteral("Title")};

QString nameWithTitle(const PhotoItem& photo, const QString& pattern, int index,
                      const TextMap& metadata, std::optional<QString> title, const QDateTime& now)
{
    // The title comes from the metadata, else from the summary's "Title", else from the file name
    // without its extension.
    if (!title)
        title = photo.metadataSummary.contains(QStringLiteral("Title"))
                    ? std::optional(photo.metadataSummary.at(QStringLiteral("Title")))
                    : std::nullopt;
    const QFileInfo file(photo.fileName);
    // Only the last suffix counts: "a.b.jpg" gives ".jpg" here and "a.b" as base name. A name
    // without a suffix gets no stray dot.
    const QString extension = file.suffix().isEmpty() ? QString() : "." + file.suffix();
    return applyRenamePattern({
        .date = now,
        .extension = extension,
        .metadata = metadata,
        .pattern = pattern,
        .sequence = index + 1,
        .title = title.value_or(file.completeBaseName()),
    });
}

} // namespace

TextMap panelMetadataAfterTemplate(const TextMap& fullMetadata,
                                   const MetadataTemplate* metadataTemplate)
{
    if (!metadataTemplate)
        return fullMetadata;
    return withTemplateFields(fullMetadata, metadataTemplate->fields);
}

TextMap screenMetadataAfterTemplate(const TextMap& fullMetadata,
                                    const MetadataTemplate& metadataTemplate)
{
    return withTemplateFields(fullMetadata, metadataTemplate.fields);
}

std::optional<QString> panelFirstMetadataValue(const TextMap& metadata)
{
    for (const QString& candidate : titleCandidates) {
        const auto found = metadata.find(candidate);
        if (found != metadata.end() && counts(found->second))
            return found->second;
    }
    return std::nullopt;
}

std::optional<QString> screenFirstMetadataValue(const TextMap& metadata)
{
    // Both passes run for one candidate before the next is tried, so a key "xmp.title" wins over
    // an exact "Title".
    for (const QString& candidate : titleCandidates) {
        const auto exact = metadata.find(candidate);
        if (exact != metadata.end() && counts(exact->second))
            return exact->second;
        const QString lowered = candidate.toLower();
        for (const auto& [key, value] : metadata) {
            if (key.toLower() == lowered && counts(value))
                return value;
        }
    }
    return std::nullopt;
}

QString panelPreviewName(const PhotoItem& photo, int index, const RenameConvention* convention,
                         const MetadataTemplate* metadataTemplate, const QDateTime& now)
{
    if (!convention)
        return photo.fileName;
    // The title is looked up after the template is applied, so a title written by the template can
    // reach the name.
    const TextMap metadata = panelMetadataAfterTemplate(photo.fullMetadata, metadataTemplate);
    return nameWithTitle(photo, convention->pattern, index, metadata,
                         panelFirstMetadataValue(metadata), now);
}

QString screenPreviewName(const RenameConvention& convention, int index, const PhotoItem& photo,
                          const MetadataTemplate& metadataTemplate, const QDateTime& now)
{
    const TextMap metadata = screenMetadataAfterTemplate(photo.fullMetadata, metadataTemplate);
    return nameWithTitle(photo, convention.pattern, index, metadata,
                         screenFirstMetadataValue(metadata), now);
}

} // namespace apply_preview
