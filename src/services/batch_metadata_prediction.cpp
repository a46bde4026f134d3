// The metadata a photo will have once a template is written, as the batch's names see it.

#include "services/batch_apply_service.h"

namespace {

// Lower-case aliases that rename tokens and the title lookup use, by the field key's last segment.
QStringList aliasesFor(const QString& lastSegment)
{
    const QString segment = lastSegment.toLower();
    if (segment == QLatin1String("creator"))
        return {QStringLiteral("author"), QStringLiteral("creator")};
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

} // namespace

// Stores each filled field under every spelling a name may look it up by. "XMP.dc.Creator" is set
// as "XMP.dc.Creator", "Creator" and "XMP dc Creator", then under the aliases "author" and
// "creator".
TextMap BatchApplyService::metadataAfterTemplate(MetadataMergeStrategy strategy,
                                                 const TextMap& fullMetadata, const TextMap& fields)
{
    TextMap predicted;
    // Under replaceAll the names see the template's fields alone; otherwise the photo's own values
    // remain wherever no field sets the same key.
    if (strategy != MetadataMergeStrategy::replaceAll)
        predicted = fullMetadata;
    for (const auto& [rawKey, rawValue] : fields) {
        const QString value = rawValue.trimmed();
        // A blank field sets nothing, so it never hides a value the photo already has.
        if (value.isEmpty())
            continue;
        const QString key = rawKey.trimmed();
        // Without a dot lastIndexOf() gives -1, so the segment starts at 0 and is the whole key.
        const QString lastSegment = key.mid(key.lastIndexOf(QLatin1Char('.')) + 1);
        predicted[key] = value;
        predicted[lastSegment] = value;
        predicted[QString(key).replace(QLatin1Char('.'), QLatin1Char(' '))] = value;
        for (const QString& alias : aliasesFor(lastSegment))
            predicted[alias] = value;
    }
    return predicted;
}

// Tries both spellings of "XMP.Title", exact and then in any case, before "Title": a filled
// "xmp.title" wins over an exact "Title". Blank values are passed over, and the value found is
// returned untrimmed.
std::optional<QString> BatchApplyService::firstMetadataValue(const TextMap& metadata)
{
    const auto isBlank = [](const QString& value) { return value.trimmed().isEmpty(); };
    for (const QString& candidate : {QStringLiteral("XMP.Title"), QStringLiteral("Title")}) {
        if (const auto exact = metadata.find(candidate); exact != metadata.end() && !isBlank(exact->second))
            return exact->second;
        for (const auto& [key, value] : metadata) {
            if (key.compare(candidate, Qt::CaseInsensitive) == 0 && !isBlank(value))
                return value;
        }
    }
    return std::nullopt;
}
