/*
 * Works out what each value of a template comes to on one photo. The wanted fields are first
 * gathered into one map, whose tokens and codes are resolved together; each result is then sorted
 * into kept, empty, removed or written. Values with a write mode other than replace are finally
 * combined with the photo's present metadata, so the order is resolve, classify, combine.
 */
#include "features/templates/application/template_value_preview.h"

#include "services/capture_date.h"
#include "services/template_value_resolver.h"
#include "models/field_write_mode.h"
#include "services/metadata_tag_mapper.h"
#include "services/photo_tag_items.h"

namespace template_value_preview {

QDateTime sampleCaptureDate()
{
    return QDateTime(QDate(2026, 4, 18), QTime(7, 42, 5));
}

const PhotoItem& samplePhoto()
{
    // Built once, on the first call, and shared by later ones, so the returned reference stays
    // valid after the call.
    static const PhotoItem sample = [] {
        TextMap metadata;
        metadata[QStringLiteral("EXIF:Make")] = QStringLiteral("Sony");
        metadata[QStringLiteral("EXIF:Model")] = QStringLiteral("ILCE-7RM5");
        metadata[QStringLiteral("EXIF:SerialNumber")] = QStringLiteral("5012345");
        metadata[QStringLiteral("EXIF:LensModel")] = QStringLiteral("FE 35mm F1.4 GM");
        metadata[QStringLiteral("EXIF:ISO")] = QStringLiteral("400");
        // Has to name the same moment as sampleCaptureDate(), here in the colon-separated EXIF
        // form.
        metadata[QStringLiteral("EXIF:DateTimeOriginal")] = QStringLiteral("2026:04:18 07:42:05");
        metadata[QStringLiteral("XMP-dc:Creator")] = QStringLiteral("Ann Example");
        metadata[QStringLiteral("XMP-photoshop:City")] = QStringLiteral("Bergen");
        metadata[QStringLiteral("XMP-photoshop:Country")] = QStringLiteral("Norway");
        return PhotoItem{.path = QStringLiteral("/photos/Harbour walk/IMG_1000.jpg"),
                         .fileName = QStringLiteral("IMG_1000.jpg"),
                         .fullMetadata = metadata};
    }();
    return sample;
}

TemplateValuePreview preview(const TextMap& fields, const QStringList& keys, const PhotoItem& photo,
                             const QDateTime& now, const CodeReplacements& codes)
{
    TextMap chosen;
    for (const QString& key : keys) {
        const auto value = fields.find(key);
        // A key absent from `fields` still gets a row: its value is empty, so it counts as
        // preserved unless its mode is remove.
        chosen[key] = value == fields.end() ? QString() : value->second;
    }
    const TemplateValueResolver resolver(chosen, codes);
    const std::optional<CaptureDate> fromMetadata = captureDateFromMetadata(photo.fullMetadata);
    const CaptureDate taken = fromMetadata ? *fromMetadata : CaptureDate{};
    const ResolvedTemplateValues resolved = resolver.valuesFor(photo, taken, now, SequenceNumbers::allEqual(1));

    TemplateValuePreview result;
    result.problems = resolved.warnings;
    static const MetadataTagMapper mapper;
    for (const auto& [key, typed] : chosen) {
        QString computed = resolved.fields.at(key);
        const FieldWriteMode mode = splitFieldKey(key).mode;
        const bool removes = mode == FieldWriteMode::remove;
        // At most one of these three flags is true. Blanks alone count as nothing typed, while a
        // token for a city on a photo without one gives writesNothing.
        const bool preserves = typed.trimmed().isEmpty() && !removes;
        const bool writesNothing = !preserves && !removes && computed.trimmed().isEmpty();
        // Compared before the write mode is applied; otherwise plain text appended to an existing
        // value would pass for a computed one.
        const bool isComputed = computed != typed;
        // A remove gets here even with nothing typed. When no value is left after the write, the
        // row shows an empty string.
        if (mode != FieldWriteMode::replace && !preserves && !writesNothing)
            computed = fieldValueAfterWrite(mapper, key, computed, photo.fullMetadata.map()).value_or(QString());
        result.rows << TemplateValuePreviewRow{
            .key = key,
            .typed = typed,
            .computed = computed,
            .preserves = preserves,
            .writesNothing = writesNothing,
            .isComputed = isComputed,
            .removes = removes,
        };
    }
    return result;
}

} // namespace template_value_preview
