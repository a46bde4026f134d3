#pragma once

#include "models/metadata_template.h"
#include "models/rename_convention.h"
#include "platform/file_dialogs.h"
#include "utils/ordered_map.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

enum class ImportItemKind { metadataTemplate, renameConvention, unknown };

// One decoded item of an import: its JSON object after normalisation and what kind it is.
struct ImportPayload {
    nlohmann::ordered_json json;
    ImportItemKind kind = ImportItemKind::unknown;
};

// Moves templates and rename rules in and out of the library: one item as a JSON file, a whole
// kind as a ZIP archive, and back from any mix of JSON and ZIP files, older shapes included.
//
// Export and dialogs: import_export_service.cpp; reading import files: import_payloads.cpp;
// normalisation and conversion of imported objects: import_normalization.cpp.
class ImportExportService {
public:
    explicit ImportExportService(std::shared_ptr<FileDialogs> fileDialogs);

    // --- export ---
    // "quillmarKestraVersion" "2.0", "type", "name", "isFavorite", then "fields" or "pattern".
    static nlohmann::ordered_json templateExportJson(const MetadataTemplate& metadataTemplate);
    static nlohmann::ordered_json renameExportJson(const RenameConvention& convention);
    // Writes the object as two-space indented UTF-8 JSON, replacing any file at path only once
    // the new one is complete.
    QCoro::Task<void> exportSingleJson(QString path, nlohmann::ordered_json object);
    // Writes every library file below rootDirectory (".json" in any case, at any depth) into a
    // ZIP archive at path, entry names relative to the root with "/" between levels.
    QCoro::Task<void> exportAllAsZip(QString path, QString rootDirectory);

    // --- dialogs ---
    // The chosen path, or none when the user cancels.
    QCoro::Task<std::optional<QString>> chooseSavePath(QStringList allowedExtensions,
                                                       QString suggestedFileName, QString dialogTitle);
    // The chosen JSON and ZIP files in the dialog's order; empty when the user cancels.
    QCoro::Task<QStringList> chooseImportFiles();

    // --- import ---
    // The payloads of every ".json" and ".zip" path, in order; other paths are skipped. Any
    // failure (unreadable file, text that is not UTF-8, invalid JSON, JSON that is not an object,
    // a damaged or oversized ZIP, a "pattern" or "type" that is not text) fails the whole call.
    //
    // Bounds: each JSON file and archive entry at most 4 MiB of text, 100,000 values and 64
    // levels of nesting; one call at most 16 MiB of JSON text and 250,000 values in all; archive
    // entries stored or Deflate-compressed. Beyond any of them the call fails with a StateError.
    QCoro::Task<QList<ImportPayload>> loadImportPayloads(QStringList paths);
    static QList<ImportPayload> loadZipPayloads(const QByteArray& bytes);
    // The payload of one JSON file's bytes; source names the file in error messages ("'a.json'").
    static ImportPayload payloadFromBytes(const QByteArray& bytes, const QString& source);

    static ImportItemKind detectKind(const nlohmann::ordered_json& json);
    // The records to import; a JsonTypeError when "id", "name", "isFavorite", "fields" or
    // "pattern" has a value of the wrong kind.
    static MetadataTemplate toTemplate(const nlohmann::ordered_json& json);
    static RenameConvention toConvention(const nlohmann::ordered_json& json);

    // --- normalisation of imported objects ---
    // Takes the object by value: an import moves each decoded object in rather than copying it.
    static nlohmann::ordered_json normalizeImportJson(nlohmann::ordered_json json);
    static TextMap normalizeFields(const nlohmann::ordered_json& value);
    // A field key in any accepted form ("xmp:title", "EXIF:Artist") as the program's vocabulary
    // ("XMP.Title", "XMP.Creator"), or none when the key is not imported (IPTC keys, other EXIF
    // keys, unknown groups).
    static std::optional<QString> normalizeFieldKey(const QString& key);
    // "{sequence:04d}" and the like become "{sequence:4}".
    static QString normalizePattern(const QString& pattern);

private:
    static QList<ImportPayload> loadPayloadsFrom(const QStringList& paths);

    std::shared_ptr<FileDialogs> fileDialogs_;
};
