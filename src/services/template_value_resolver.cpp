/*
 * Works out what each photo receives from a template. The resolver's constructor sorts the fields
 * into fixed and variable ones and checks the fixed ones once; valuesFor then parses, expands,
 * evaluates and checks the variable ones for each photo. BatchTemplateValues adds the sequence
 * numbers, made once for the whole list. valuesForConfirmation takes the same path, works out what
 * write modes would leave in the photo, and splits the fields into shared and differing ones.
 */
#include "services/template_value_resolver.h"

#include "models/field_write_mode.h"
#include "services/exiftool_tag_plan.h"
#include "services/metadata_tag_mapper.h"
#include "services/photo_tag_items.h"
#include "services/tag_length_limits.h"
#include "utils/sequence_numbering.h"
#include "utils/token_evaluator.h"
#include "utils/token_parser.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString removedText()
{
    return QCoreApplication::translate("TemplateValues", "(removed)");
}

// A stray closing brace counts as well, so such a text goes through the parser instead of being
// taken as fixed.
bool mayHoldVariables(const QString& value)
{
    return value.contains(QLatin1Char('{')) || value.contains(QLatin1Char('}')) || containsCode(value);
}

// Warnings for a value longer than a tag of its field keeps.
QStringList lengthWarnings(const QString& fieldKey, const QString& value)
{
    static const MetadataTagMapper mapper;
    QStringList warnings;
    if (splitFieldKey(fieldKey).mode == FieldWriteMode::remove)
        return warnings; // its value is never written
    for (const QString& tag : mapper.tagsForField(fieldKey)) {
        const std::optional<int> limit = tagByteLimit(tag);
        if (!limit)
            continue;
        // The limit holds for each item of a list tag, not for the whole text: with 64 bytes for
        // Keywords, ten items of 20 bytes pass and one of 70 warns.
        const QStringList pieces = isExifToolListTag(tag) ? exifToolListItems(value) : QStringList{value.trimmed()};
        for (const QString& piece : pieces) {
            // Counted in bytes, not characters: 20 letters of two bytes each make 40 and exceed a
            // limit of 32.
            const qsizetype bytes = piece.toUtf8().size();
            if (bytes > *limit) {
                warnings << QCoreApplication::translate("TemplateValues", "%1: the value is %2 bytes long, %3 keeps %4; the rest is cut off")
                                .arg(fieldKey)
                                .arg(bytes)
                                .arg(tag)
                                .arg(*limit);
                break;
            }
        }
    }
    return warnings;
}

} // namespace

TemplateValueResolver::TemplateValueResolver(TextMap fields, CodeReplacements codes)
    : fields_(std::move(fields)), codes_(std::move(codes))
{
    // The flags only ever turn from false to true, so a single field that needs batch numbering or
    // photo metadata decides it for the whole template.
    for (const auto& [key, value] : fields_) {
        if (!mayHoldVariables(value)) {
            fixedWarnings_ << lengthWarnings(key, value);
            continue;
        }
        hasVariables_ = true;
        needsBatchNumbering_ = needsBatchNumbering_ || usesScopedCounters(value, TokenUse::templateValue);
        needsPhotoMetadata_ = needsPhotoMetadata_ || readsPhotoMetadata(value, TokenUse::templateValue);
    }
}

ResolvedTemplateValues TemplateValueResolver::valuesFor(const PhotoItem& photo, const CaptureDate& taken,
                                                        const QDateTime& now, const SequenceNumbers& numbers) const
{
    ResolvedTemplateValues resolved;
    resolved.warnings = fixedWarnings_;
    if (!hasVariables_) {
        resolved.fields = fields_;
        return resolved;
    }
    // Holds a pointer to the photo's own metadata map, so the context must not outlive the photo.
    const TokenContext context{
        .use = TokenUse::templateValue,
        .now = now,
        .taken = taken.dateTime,
        .numbers = numbers,
        .fileName = photo.fileName,
        .folder = QFileInfo(photo.path).path(),
        .metadata = &photo.fullMetadata.map(),
    };
    QStringList unknownCodes;
    for (const auto& [key, value] : fields_) {
        if (!mayHoldVariables(value)) {
            resolved.fields[key] = value;
            continue;
        }
        ParsedTokens parsed = parseTokens(value, TokenUse::templateValue);
        // A token that cannot be read is written as it stands, never silently.
        for (const TokenError& error : parsed.errors)
            resolved.warnings << QCoreApplication::translate("TemplateValues", "%1: %2 (at character %3); written as it stands")
                                     .arg(key, error.message)
                                     .arg(error.position + 1);
        // Codes are read in the typed text only, never in a value a token brings in.
        for (TokenPart& part : parsed.parts) {
            // Expansion comes after parsing, so braces in a replacement text stay plain text and
            // start no token.
            if (!part.isToken)
                part.literal = expandCodes(part.literal, codes_, &unknownCodes);
        }
        const QString computed = evaluateTokens(parsed, context);
        resolved.fields[key] = computed;
        if (!value.trimmed().isEmpty() && computed.trimmed().isEmpty())
            resolved.emptiedFields << key;
        // Checked on the computed text, since a short token can bring in a long value.
        resolved.warnings << lengthWarnings(key, computed);
    }
    for (const QString& code : unknownCodes)
        resolved.warnings << QCoreApplication::translate("TemplateValues", "\\%1\\ is not in the replacements list; it is written as it stands").arg(code);
    return resolved;
}

QList<SequenceNumbers> batchSequenceNumbers(const QList<PhotoItem>& photos, bool needsScopes)
{
    // Without scoped counters the place in the list serves for every number: the third photo gets
    // 3 throughout.
    if (!needsScopes) {
        QList<SequenceNumbers> numbers;
        numbers.reserve(photos.size());
        for (int index = 0; index < photos.size(); ++index)
            numbers << SequenceNumbers::allEqual(index + 1);
        return numbers;
    }
    QList<NumberedPhoto> numbered;
    numbered.reserve(photos.size());
    for (const PhotoItem& photo : photos)
        numbered << NumberedPhoto{.folder = QFileInfo(photo.path).path(), .taken = captureDateOf(photo).dateTime};
    return sequenceNumbersFor(numbered);
}

// The numbering asks resolver_ whether the template needs scopes, so resolver_ has to stay
// declared before numbers_: members are initialised in the order of their declaration.
BatchTemplateValues::BatchTemplateValues(const TextMap& fields, const QString& pattern,
                                         const QList<PhotoItem>& photos, CodeReplacements codes)
    : resolver_(fields, std::move(codes)),
      numbers_(batchSequenceNumbers(photos, resolver_.needsBatchNumbering() ||
                                                usesScopedCounters(pattern, TokenUse::renamePattern)))
{
}

SequenceNumbers BatchTemplateValues::numbersAt(int index) const
{
    // An index outside the list does not fail but gives its place plus one: with three photos,
    // index 5 gives 6.
    return index >= 0 && index < numbers_.size() ? numbers_.at(index) : SequenceNumbers::allEqual(index + 1);
}

ResolvedTemplateValues BatchTemplateValues::valuesFor(int index, const PhotoItem& photo, const CaptureDate& taken,
                                                      const QDateTime& now) const
{
    return resolver_.valuesFor(photo, taken, now, numbersAt(index));
}

ConfirmationValues valuesForConfirmation(const TextMap& fields, const QString& pattern,
                                         const QList<PhotoItem>& photos, const QDateTime& now,
                                         const CodeReplacements& codes, KeywordLevels levels)
{
    ConfirmationValues result;
    const BatchTemplateValues values(fields, pattern, photos, codes);
    // A field with a write mode gives each photo what it will hold afterwards, built on what the
    // photo holds now; so does a keyword field with hierarchies, which is not written as typed.
    static const MetadataTagMapper mapper;
    const auto showsAfter = [&](const QString& key, const QString& value) {
        return splitFieldKey(key).mode != FieldWriteMode::replace || writesKeywordHierarchy(mapper, key, value);
    };
    // Tested on the typed text to decide whether values per photo are needed at all. The loop
    // below asks again with the computed value, which can differ from the typed one.
    bool anyMode = false;
    for (const auto& [key, typed] : fields)
        anyMode = anyMode || showsAfter(key, typed);
    QList<TextMap> perPhoto;
    if (values.resolver().hasVariables() || anyMode) {
        for (int index = 0; index < photos.size(); ++index) {
            TextMap photoValues = values.resolver().hasVariables()
                                      ? values.valuesFor(index, photos[index], captureDateOf(photos[index]), now).fields
                                      : fields;
            for (auto& [key, value] : photoValues) {
                if (!showsAfter(key, value))
                    continue;
                const std::optional<QString> after =
                    fieldValueAfterWrite(mapper, key, value, photos[index].fullMetadata.map(), levels);
                // The key is already in the map, so this replaces a value and adds no entry during
                // the loop.
                photoValues[key] = after ? *after : removedText();
            }
            perPhoto << photoValues;
        }
    }
    QStringList differing;
    // Each map in perPhoto holds every template field, so at() finds its key. If no maps were
    // made, same stays true and the typed text is shown.
    for (const auto& [key, typed] : fields) {
        bool same = true;
        for (const TextMap& photo : perPhoto)
            same = same && photo.at(key) == perPhoto.first().at(key);
        // Titles A, A and B make the field differ: shared then keeps the typed text, and each
        // photo lists its own title.
        if (!same)
            differing << key;
        result.shared.append({key, same && !perPhoto.isEmpty() ? perPhoto.first().at(key) : typed});
    }
    // If no maps were made, the result's perPhoto list stays empty instead of holding one text per
    // photo.
    for (const TextMap& photo : perPhoto) {
        QStringList parts;
        for (const QString& key : differing) {
            const QString& value = photo.at(key);
            parts << key + QStringLiteral(": ") +
                         (value.trimmed().isEmpty() ? QCoreApplication::translate("TemplateValues", "(nothing written)") : value);
        }
        result.perPhoto << parts.join(QStringLiteral("; "));
    }
    return result;
}
