#pragma once

#include "services/metadata_merge_strategy.h"
#include "utils/ordered_map.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <optional>

// A tag's value before a batch wrote it: its items (one for a plain tag), or that it was absent.
struct PreviousTagValue {
    bool present = false;
    bool isList = false; // ExifTool gave a list; written back item by item
    QStringList items;
    bool operator==(const PreviousTagValue&) const = default;
};
// Tag (as the batch wrote it, such as "XMP-dc:Title") to its value before the batch.
using PreviousTags = OrderedMap<QString, PreviousTagValue>;

// One renamed (or kept) photo of a batch. The optional parts are what undoing it needs; a batch
// that records none of them writes the log's original form.
struct UndoLogEntry {
    QString originalPath;
    QString newPath; // equals originalPath when the file was not renamed
    // The file as the batch left it, to tell whether it changed since.
    std::optional<qint64> size;
    std::optional<qint64> modifiedMs;
    // What the write replaced: the tags' old values (merging), or the name of a copy of the whole
    // file taken before clearing, relative to the "apply_logs" folder (replacing everything),
    // with the size and SHA-256 (hexadecimal) of the file as it was, to tell a damaged copy.
    std::optional<PreviousTags> previousTags;
    std::optional<QString> metadataCopy;
    std::optional<qint64> copySize;
    std::optional<QString> copySha256;
};

// The undo log as read back.
struct UndoLog {
    QString timestampUtc;
    QString templateName;
    QString conventionName;
    QList<UndoLogEntry> operations;
    std::optional<MetadataMergeStrategy> strategy;
    std::optional<QString> undoneUtc; // set once the batch has been undone
    std::optional<QString> batchId;   // logs of older versions have none
};

// ISO 8601 in UTC with milliseconds, and microseconds only when they are not zero:
// "2026-03-05T10:20:30.123Z", "2026-03-05T10:20:30.123456Z".
QString utcTimestamp(std::chrono::system_clock::time_point time);

// The undo log's JSON text: "timestampUtc", "template", "convention", "operations", in this order,
// then "strategy" and "batchId" when given; each operation "originalPath", "newPath", then whichever of "size",
// "modifiedMs", "previousTags", "metadataCopy", "copySize", "copySha256" it has. Indented by two
// spaces, no line end after the closing brace.
QByteArray undoLogJson(std::chrono::system_clock::time_point time, const QString& templateName,
                       const QString& conventionName, const QList<UndoLogEntry>& operations,
                       std::optional<MetadataMergeStrategy> strategy = std::nullopt,
                       std::optional<QString> batchId = std::nullopt);

// One operation of the log as JSON, and back (the journal records them in the same form).
nlohmann::ordered_json undoLogEntryJson(const UndoLogEntry& entry);
UndoLogEntry undoLogEntryFrom(const nlohmann::ordered_json& operation);
QString strategyName(MetadataMergeStrategy strategy);
std::optional<MetadataMergeStrategy> strategyNamed(const QString& name);
// The id of a logged batch: its own, or for a log of an older version one made from its time.
QString batchIdOf(const UndoLog& log);

// Reads an undo log's JSON text. Fails with a StateError (or a JsonParseError) saying what is
// wrong with it.
UndoLog parseUndoLog(const QByteArray& json);
// The same log with its operations replaced, every other key kept in its place.
QByteArray undoLogWithOperations(const QByteArray& json, const QList<UndoLogEntry>& operations);
// The same log with "undoneUtc" set to the time, after every other key and in their order.
QByteArray undoLogMarkedUndone(const QByteArray& json, std::chrono::system_clock::time_point time);

// The folder of the last batch's log and copies: "apply_logs" under documentsDir. An older batch of
// the history keeps the same layout in a folder of its own (see batch_history.h).
QString applyLogsFolder(const QString& documentsDir);
// The log and a copy named in it, inside such a folder; none for a copy name pointing outside.
QString undoLogFileIn(const QString& logRoot);
std::optional<QString> metadataCopyFileIn(const QString& logRoot, const QString& copyName);

// Where the undo log of the last batch lives: "apply_logs/last_apply.json" under documentsDir.
QString undoLogFilePath(const QString& documentsDir);
// The folder of the last batch's copies of its photos: "apply_logs/last_apply_metadata".
QString undoMetadataCopyFolder(const QString& documentsDir);
// The file of a copy named in the log, or none when the name points outside that folder.
std::optional<QString> undoMetadataCopyFile(const QString& documentsDir, const QString& copyName);

// Writes the JSON to "apply_logs/last_apply.json" under documentsDir, creating the folder when
// needed and replacing the previous log only once the new one is complete. Fails with a
// PlatformError.
void writeUndoLogFile(const QString& documentsDir, const QByteArray& json);
