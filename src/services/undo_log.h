#pragma once

#include "services/metadata_merge_strategy.h"
#include "utils/ordered_map.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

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
};

// ISO 8601 in UTC with milliseconds, and microseconds only when they are not zero:
// "2026-03-05T10:20:30.123Z", "2026-03-05T10:20:30.123456Z".
QString utcTimestamp(std::chrono::system_clock::time_point time);

// The undo log's JSON text: "timestampUtc", "template", "convention", "operations", in this order,
// then "strategy" when given; each operation "originalPath", "newPath", then whichever of "size",
// "modifiedMs", "previousTags", "metadataCopy", "copySize", "copySha256" it has. Indented by two
// spaces, no line end after the closing brace.
QByteArray undoLogJson(std::chrono::system_clock::time_point time, const QString& templateName,
                       const QString& conventionName, const QList<UndoLogEntry>& operations,
                       std::optional<MetadataMergeStrategy> strategy = std::nullopt);

// Reads an undo log's JSON text. Fails with a StateError (or a JsonParseError) saying what is
// wrong with it.
UndoLog parseUndoLog(const QByteArray& json);
// The same log with "undoneUtc" set to the time, after every other key and in their order.
QByteArray undoLogMarkedUndone(const QByteArray& json, std::chrono::system_clock::time_point time);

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
