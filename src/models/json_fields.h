#pragma once

#include "utils/ordered_map.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

// Raised when a JSON value has the wrong kind for the record being built (a number as "name",
// text as "isFavorite", a missing required key). Its text is the message itself, without the
// "Bad state: " prefix of a StateError.
class JsonTypeError : public std::runtime_error {
public:
    explicit JsonTypeError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// Typed reads of one key of a decoded JSON object. An absent key and a null value both give
// no value; a value of another kind raises a JsonTypeError naming the key.
namespace json_fields {

using Json = nlohmann::ordered_json;

// Fails unless json is an object.
void requireObject(const Json& json, const char* what);
std::optional<QString> optionalText(const Json& json, const char* key);
std::optional<bool> optionalBool(const Json& json, const char* key);
// An object whose keys and values are all text.
std::optional<TextMap> optionalTextMap(const Json& json, const char* key);
QString requiredText(const Json& json, const char* key);
TextMap requiredTextMap(const Json& json, const char* key);

QString toQString(const std::string& utf8);
std::string toUtf8(const QString& text);
Json textMapToJson(const TextMap& map);

} // namespace json_fields
