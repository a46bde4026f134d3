#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string_view>

// The one way the program turns JSON text into a value: library files, imported files and ZIP
// entries, the preferences file and ExifTool's output all come through here, so no reader can
// be handed input that overflows the stack or exhausts memory.

// What one parse may cost. The parser itself does not recurse, but copying, writing and
// converting a value recurse once per level, and a parsed value takes several times the memory
// of its text (an empty list "[]," is three bytes of text and about 60 bytes parsed).
struct JsonLimits {
    int maxDepth = 64;                      // nested lists and objects
    qint64 maxBytes = 4LL * 1024 * 1024;    // length of the text
    qint64 maxValues = 100'000;             // values of any kind, containers included
};

// Library items, imports and preferences: files of a few kilobytes.
inline constexpr JsonLimits documentJsonLimits{};
// ExifTool's output for one photo: thousands of tags, long lists, but never deep.
inline constexpr JsonLimits exifToolJsonLimits{.maxBytes = 256LL * 1024 * 1024, .maxValues = 4'000'000};

// Raised for text that is not JSON (syntax, a number beyond the range of a double) or that
// passes one of the limits. Its message says which, for instance "too deeply nested (more than
// 64 levels)"; it carries no prefix, so callers can name the file it came from.
class JsonParseError : public std::runtime_error {
public:
    explicit JsonParseError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// Parses UTF-8 JSON text within the limits; fails with a JsonParseError. The library's own
// exceptions never leave this function. When valuesParsed is given it receives the number of
// values read (so that a caller can hold several documents to a budget).
nlohmann::ordered_json parseJson(std::string_view text, const JsonLimits& limits = documentJsonLimits,
                                 qint64* valuesParsed = nullptr);
nlohmann::ordered_json parseJson(const QByteArray& text, const JsonLimits& limits = documentJsonLimits,
                                 qint64* valuesParsed = nullptr);
