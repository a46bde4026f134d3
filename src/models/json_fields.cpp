/*
 * Reads typed values out of decoded JSON into Qt types and turns text maps back into JSON. The
 * optional readers look a key up through valueOf and raise a JsonTypeError for a wrong kind; the
 * required readers wrap them and turn "no value" into an error as well.
 */
#include "models/json_fields.h"

JsonTypeError::JsonTypeError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message)
{
}

namespace json_fields {

namespace {

// The pointer leads into json, so it must not outlive it. find() gives end() when json is not an
// object, so such input looks like an absent key here; requireObject is the check that reports it.
const Json* valueOf(const Json& json, const char* key)
{
    const auto found = json.find(key);
    if (found == json.end() || found->is_null())
        return nullptr;
    return &*found;
}

QString kindName(const Json& value)
{
    return QString::fromUtf8(value.type_name());
}

// Being [[noreturn]], it lets the readers use the value right after the check without an else
// branch.
[[noreturn]] void wrongKind(const char* key, const char* expected, const Json& value)
{
    throw JsonTypeError(QStringLiteral("\"%1\" must be %2, not %3")
                            .arg(QString::fromUtf8(key), QString::fromUtf8(expected), kindName(value)));
}

} // namespace

void requireObject(const Json& json, const char* what)
{
    if (!json.is_object())
        throw JsonTypeError(
            QStringLiteral("%1 must be a JSON object, not %2").arg(QString::fromUtf8(what), kindName(json)));
}

std::optional<QString> optionalText(const Json& json, const char* key)
{
    const Json* value = valueOf(json, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        wrongKind(key, "text", *value);
    return toQString(value->get_ref<const std::string&>());
}

std::optional<bool> optionalBool(const Json& json, const char* key)
{
    const Json* value = valueOf(json, key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        wrongKind(key, "a boolean", *value);
    return value->get<bool>();
}

std::optional<TextMap> optionalTextMap(const Json& json, const char* key)
{
    const Json* value = valueOf(json, key);
    if (!value)
        return std::nullopt;
    if (!value->is_object())
        wrongKind(key, "an object", *value);
    TextMap map;
    map.reserve(value->size());
    // One entry that is not text rejects the whole map. That includes null: {"a": null} raises an
    // error, although null in place of the map itself means no value.
    for (const auto& [entryKey, entryValue] : value->items()) {
        if (!entryValue.is_string())
            throw JsonTypeError(QStringLiteral("\"%1\" must map text to text, but \"%2\" holds %3")
                                    .arg(QString::fromUtf8(key), toQString(entryKey), kindName(entryValue)));
        map[toQString(entryKey)] = toQString(entryValue.get_ref<const std::string&>());
    }
    return map;
}

QString requiredText(const Json& json, const char* key)
{
    if (auto text = optionalText(json, key))
        return *text;
    throw JsonTypeError(QStringLiteral("\"%1\" is required").arg(QString::fromUtf8(key)));
}

TextMap requiredTextMap(const Json& json, const char* key)
{
    // The explicit move is needed because *map is part of the optional, which a plain return would
    // copy.
    if (auto map = optionalTextMap(json, key))
        return std::move(*map);
    throw JsonTypeError(QStringLiteral("\"%1\" is required").arg(QString::fromUtf8(key)));
}

QString toQString(const std::string& utf8)
{
    // Passing the length keeps text after an embedded NUL character.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toUtf8(const QString& text)
{
    return text.toStdString();
}

Json textMapToJson(const TextMap& map)
{
    // Starting from object() makes an empty map come out as {} instead of null.
    Json object = Json::object();
    for (const auto& [key, value] : map)
        object[toUtf8(key)] = toUtf8(value);
    return object;
}

} // namespace json_fields
