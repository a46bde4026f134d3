/*
 * Reads and writes rename rules as JSON and makes changed copies of them. Defaults are filled in
 * while reading, so a rule stored without a pattern is written back with the default one spelled
 * out.
 */
#include "models/rename_convention.h"

#include "models/json_fields.h"

using namespace json_fields;

QString RenameConvention::defaultPattern()
{
    return QStringLiteral("{year}-{month}-{day}_{sequence:3}");
}

RenameConvention RenameConvention::copyWith(const Changes& changes) const
{
    // A set optional wins even when it holds an empty text or false; only an unset one keeps the
    // current value.
    return RenameConvention{
        .id = changes.id.value_or(id),
        .name = changes.name.value_or(name),
        .pattern = pattern,
        .isFavorite = changes.isFavorite.value_or(isFavorite),
        .folderPath = changes.folderPath.value_or(folderPath),
    };
}

RenameConvention RenameConvention::fromJson(const nlohmann::ordered_json& json)
{
    requireObject(json, "A rename rule");
    const QString name = requiredText(json, "name");
    return RenameConvention{
        .id = optionalText(json, "id").value_or(name),
        .name = name,
        .pattern = optionalText(json, "pattern").value_or(defaultPattern()),
        .isFavorite = optionalBool(json, "isFavorite").value_or(false),
        .folderPath = optionalText(json, "folderPath").value_or(QString()),
    };
}

nlohmann::ordered_json RenameConvention::toJson() const
{
    // ordered_json keeps keys in insertion order, so the assignments below fix the order in the
    // output.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["name"] = toUtf8(name);
    json["isFavorite"] = isFavorite;
    json["pattern"] = toUtf8(pattern);
    return json;
}
