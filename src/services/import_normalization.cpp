/*
 * Brings imported JSON objects of several shapes to one form and turns them into templates and
 * rename rules. normalizeImportJson rewrites field keys and the sequence pattern, detectKind then
 * tells from the result what the item is, and toTemplate or toConvention builds the record. The
 * two converters normalise again, which leaves an already normalised key or pattern as it is, so
 * they also accept an object that skipped the first step. The functions share no state beyond
 * constant tables.
 */
#include "services/import_export_service.h"

#include "models/json_fields.h"
#include "models/field_write_mode.h"
#include "models/metadata_field_table.h"

#include <QRegularExpression>

using Json = nlohmann::ordered_json;
using namespace json_fields;

namespace {

const QString importedTemplateName = QStringLiteral("Imported Template");
const QString importedConventionName = QStringLiteral("Imported Convention");

// A blank name counts as none: the item gets the fallback name, never an empty file name.
std::optional<QString> usableName(std::optional<QString> name)
{
    if (name && name->trimmed().isEmpty())
        return std::nullopt;
    return name;
}

// A JSON value as field text: strings as they are, null as "", numbers and booleans in their
// usual form, anything else as its JSON text.
QString fieldText(const Json& value)
{
    // Strings are taken directly because dump() would add quotes and escapes; a number such as 5
    // has no such problem and becomes "5" below.
    if (value.is_string())
        return toQString(value.get_ref<const std::string&>());
    if (value.is_null())
        return QString();
    return toQString(value.dump());
}

QString capitalized(const QString& piece)
{
    return piece.isEmpty() ? piece : piece.left(1).toUpper() + piece.mid(1);
}

} // namespace

std::optional<QString> ImportExportService::normalizeFieldKey(const QString& key)
{
    // A write mode rides along with the key it belongs to.
    const FieldKeyParts parts = splitFieldKey(key);
    // The bare field is normalised by a second call and the mode put back on the result, so a key
    // with a mode is dropped exactly when its bare field would be.
    if (parts.mode != FieldWriteMode::replace) {
        const auto field = normalizeFieldKey(parts.field);
        return field ? std::optional<QString>(fieldKeyWithMode(*field, parts.mode)) : std::nullopt;
    }
    const QString trimmed = key.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Lower case and "." as the only separator let one lookup serve all spellings: " EXIF:Artist"
    // becomes "exif.artist", which gives "XMP.Creator".
    const QString probe = trimmed.toLower().replace(QLatin1Char(':'), QLatin1Char('.'));

    if (probe.startsWith(QLatin1String("exif."))) {
        static const QHash<QString, QString> exifAliases{
            {QStringLiteral("exif.imagedescription"), QStringLiteral("XMP.Description")},
            {QStringLiteral("exif.artist"), QStringLiteral("XMP.Creator")},
            {QStringLiteral("exif.copyright"), QStringLiteral("XMP.Copyright")},
        };
        const auto found = exifAliases.constFind(probe);
        return found == exifAliases.constEnd() ? std::nullopt : std::optional<QString>(*found);
    }

    if (probe.startsWith(QLatin1String("xmp."))) {
        static const QHash<QString, QString> xmpNames{
            {QStringLiteral("subject"), QStringLiteral("XMP.Keywords")},
            {QStringLiteral("title"), QStringLiteral("XMP.Title")},
            {QStringLiteral("description"), QStringLiteral("XMP.Description")},
            {QStringLiteral("creator"), QStringLiteral("XMP.Creator")},
            {QStringLiteral("rights"), QStringLiteral("XMP.Copyright")},
            {QStringLiteral("copyright"), QStringLiteral("XMP.Copyright")},
            {QStringLiteral("headline"), QStringLiteral("XMP.Headline")},
            {QStringLiteral("creatorcontactinfo"), QStringLiteral("XMP.CreatorContactInfo")},
        };
        const QString rest = probe.mid(4);
        // The aliases come before the vocabulary, so "xmp:subject" ends as "XMP.Keywords" whatever
        // the field table holds for it.
        if (const auto found = xmpNames.constFind(rest); found != xmpNames.constEnd())
            return *found;
        // A field of the vocabulary comes back spelled as the editor offers it.
        if (const MetadataFieldDefinition* field = metadataFieldDefinition(probe))
            return field->key;
        // An XMP name found in neither table is kept, not dropped. It is rebuilt from the
        // lower-cased probe, so inner capitals are lost: an unknown "xmp:foo.barBaz" becomes
        // "XMP.Foo.Barbaz".
        QStringList pieces = rest.split(QLatin1Char('.'));
        for (QString& piece : pieces)
            piece = capitalized(piece);
        return QStringLiteral("XMP.") + pieces.join(QLatin1Char('.'));
    }
    // IPTC keys and every other group are not imported.
    return std::nullopt;
}

TextMap ImportExportService::normalizeFields(const Json& value)
{
    TextMap fields;
    if (!value.is_object())
        return fields;
    // Two source keys can normalise to the same field, and the later one then wins: "exif:artist"
    // = "Ann" followed by "xmp:creator" = "Ben" leaves "XMP.Creator" = "Ben".
    for (const auto& [key, entry] : value.items()) {
        if (const auto normalized = normalizeFieldKey(toQString(key)))
            fields[*normalized] = fieldText(entry);
    }
    return fields;
}

QString ImportExportService::normalizePattern(const QString& pattern)
{
    if (pattern.isEmpty())
        return pattern;
    // The "d" is required, so "{sequence:4}" does not match and a second pass changes nothing.
    static const QRegularExpression printfSequence(QStringLiteral("\\{sequence:([0-9]+)d\\}"),
                                                   QRegularExpression::CaseInsensitiveOption);
    QString result;
    // End of the last match in the source pattern; the text between matches is copied from there
    // unchanged. For "IMG_{sequence:04d}_x" the match spans 4 to 18, so "IMG_" is copied,
    // "{sequence:4}" added, and "_x" follows after the loop.
    qsizetype copiedUpTo = 0;
    for (auto it = printfSequence.globalMatch(pattern); it.hasNext();) {
        const auto match = it.next();
        bool fits = false;
        // Parsing as a number drops leading zeros, and digits too many for 64 bits clear fits,
        // which selects width 3.
        const qint64 width = match.captured(1).toLongLong(&fits);
        result += QStringView(pattern).mid(copiedUpTo, match.capturedStart() - copiedUpTo);
        result += fits ? QStringLiteral("{sequence:%1}").arg(width) : QStringLiteral("{sequence:3}");
        copiedUpTo = match.capturedEnd();
    }
    result += QStringView(pattern).mid(copiedUpTo);
    return result;
}

Json ImportExportService::normalizeImportJson(Json json)
{
    Json result = std::move(json);
    // When "fields" is present, the per-group maps are not merged into it.
    if (result.contains("fields")) {
        result["fields"] = textMapToJson(normalizeFields(result["fields"]));
    } else {
        // Older files kept one map per group.
        TextMap merged;
        // XMP comes second so that its value replaces the EXIF one when both name the same field.
        for (const char* group : {"exif", "xmp"}) {
            const auto found = result.find(group);
            if (found == result.end() || !found->is_object())
                continue;
            for (auto& [key, value] : normalizeFields(*found))
                merged[key] = value;
        }
        // An empty "fields" must not be added: detectKind tests for that key before "pattern", so
        // a rename rule without a "type" would be taken for a template.
        if (!merged.empty())
            result["fields"] = textMapToJson(merged);
    }
    if (result.contains("pattern"))
        result["pattern"] = toUtf8(normalizePattern(optionalText(result, "pattern").value_or(QString())));
    return result;
}

ImportItemKind ImportExportService::detectKind(const Json& json)
{
    // Only the letters a to z are compared, so "metadataTemplate", "metadata_template" and
    // "Metadata Template" are all recognised. A type that matches none of the names falls through
    // to the checks on the keys.
    if (const auto type = optionalText(json, "type")) {
        QString letters;
        for (const QChar c : type->trimmed().toLower()) {
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                letters += c;
        }
        if (letters == QLatin1String("metadatatemplate") || letters == QLatin1String("template"))
            return ImportItemKind::metadataTemplate;
        if (letters == QLatin1String("renameconvention") || letters == QLatin1String("rename"))
            return ImportItemKind::renameConvention;
    }
    if (json.contains("fields"))
        return ImportItemKind::metadataTemplate;
    if (json.contains("pattern"))
        return ImportItemKind::renameConvention;
    return ImportItemKind::unknown;
}

MetadataTemplate ImportExportService::toTemplate(const Json& json)
{
    requireObject(json, "An imported template");
    const auto name = usableName(optionalText(json, "name"));
    const auto id = optionalText(json, "id");
    const bool isFavorite = optionalBool(json, "isFavorite").value_or(false);
    const auto fields = json.find("fields");
    // normalizeFields quietly returns an empty map for anything but an object, so a wrong kind has
    // to be caught here first. Null is let through and means no fields.
    if (fields != json.end() && !fields->is_null() && !fields->is_object())
        optionalTextMap(json, "fields"); // raises the type error for "fields"
    // Without an "id" the name serves as one, and without a usable name either, both become the
    // fallback name.
    return MetadataTemplate{
        .id = id ? *id : name.value_or(importedTemplateName),
        .name = name.value_or(importedTemplateName).trimmed(),
        .isFavorite = isFavorite,
        .folderPath = QString(),
        .fields = fields == json.end() ? TextMap() : normalizeFields(*fields),
    };
}

RenameConvention ImportExportService::toConvention(const Json& json)
{
    requireObject(json, "An imported rename rule");
    const auto name = usableName(optionalText(json, "name"));
    const auto id = optionalText(json, "id");
    const bool isFavorite = optionalBool(json, "isFavorite").value_or(false);
    // The default pattern stands in only when there is no text at all; an empty string in the file
    // stays empty.
    const QString pattern = optionalText(json, "pattern").value_or(RenameConvention::defaultPattern());
    return RenameConvention{
        .id = id ? *id : name.value_or(importedConventionName),
        .name = name.value_or(importedConventionName).trimmed(),
        .pattern = normalizePattern(pattern),
        .isFavorite = isFavorite,
        .folderPath = QString(),
    };
}
