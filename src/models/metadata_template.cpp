/*
 * Converts a template between its value form and JSON, and builds changed copies. Writing leaves
 * out id and folderPath, so a template read back from its own output gets its name as id and an
 * empty folder until the caller replaces them through copyWith.
 */
#include "models/metadata_template.h"

#include "models/json_fields.h"

using namespace json_fields;

MetadataTemplate MetadataTemplate::copyWith(const Changes& changes) const
{
    return MetadataTemplate{
        .id = changes.id.value_or(id),
        .name = changes.name.value_or(name),
        .isFavorite = changes.isFavorite.value_or(isFavorite),
        .folderPath = changes.folderPath.value_or(folderPath),
        .fields = fields,
    };
}

MetadataTemplate MetadataTemplate::fromJson(const nlohmann::ordered_json& json)
{
    requireObject(json, "A metadata template");
    // Read first because it also stands in for a missing id: a template named "Trip" without one
    // gets id "Trip".
    const QString name = requiredText(json, "name");
    return MetadataTemplate{
        .id = optionalText(json, "id").value_or(name),
        .name = name,
        .isFavorite = optionalBool(json, "isFavorite").value_or(false),
        .folderPath = optionalText(json, "folderPath").value_or(QString()),
        .fields = requiredTextMap(json, "fields"),
    };
}

nlohmann::ordered_json MetadataTemplate::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["name"] = toUtf8(name);
    json["isFavorite"] = isFavorite;
    json["fields"] = textMapToJson(fields);
    return json;
}
