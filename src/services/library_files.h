#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

// File helpers shared by the library storage and the import and export service.
namespace library_files {

// Every file below root, at any depth, whose name ends in ".json" in any letter case, in the
// order of one recursive directory listing. Linked folders are not followed, so a link loop
// cannot make the listing endless. Fails with a PlatformError when root cannot be listed.
QStringList listItemFiles(const QString& root);

// The bytes as text when they are valid UTF-8; none otherwise.
std::optional<QString> decodeStrictUtf8(const QByteArray& bytes);

// Decodes a JSON object from strict UTF-8 bytes; none when the bytes are not UTF-8, not JSON
// within the limits of parseJson (nesting, size, number of values) or not an object.
std::optional<nlohmann::ordered_json> parseJsonObject(const QByteArray& bytes);

// The whole file; fails with a PlatformError naming the path.
QByteArray readWholeFile(const QString& path);
// The file's first maxBytes bytes (all of it when shorter), so that a reader with a size limit
// never holds more of a long file than it needs to refuse it. Fails like readWholeFile.
QByteArray readFileUpTo(const QString& path, qint64 maxBytes);

// Writes the bytes to path through a temporary file that replaces the target only once it is
// complete, so a failed write leaves any earlier file untouched. Fails with a PlatformError.
void writeFileSafely(const QString& path, const QByteArray& bytes);

// The two-space indented UTF-8 form every JSON file of the program has.
QByteArray encodeJson(const nlohmann::ordered_json& json);

// Creates the folder with any missing parents; fails with a PlatformError.
void ensureFolder(const QString& path);

} // namespace library_files
