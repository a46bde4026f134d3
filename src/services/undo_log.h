#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>

// One renamed (or kept) photo of a batch.
struct UndoLogEntry {
    QString originalPath;
    QString newPath; // equals originalPath when the file was not renamed
};

// ISO 8601 in UTC with milliseconds, and microseconds only when they are not zero:
// "2026-03-05T10:20:30.123Z", "2026-03-05T10:20:30.123456Z".
QString utcTimestamp(std::chrono::system_clock::time_point time);

// The undo log's JSON text: "timestampUtc", "template", "convention", "operations", in this order,
// indented by two spaces, no line end after the closing brace.
QByteArray undoLogJson(std::chrono::system_clock::time_point time, const QString& templateName,
                       const QString& conventionName, const QList<UndoLogEntry>& operations);

// Where the undo log of the last batch lives: "apply_logs/last_apply.json" under documentsDir.
QString undoLogFilePath(const QString& documentsDir);

// Writes the JSON to "apply_logs/last_apply.json" under documentsDir, creating the folder when
// needed and replacing the previous log only once the new one is complete. Fails with a
// PlatformError.
void writeUndoLogFile(const QString& documentsDir, const QByteArray& json);
