#pragma once

#include "services/undo_log.h"
#include "utils/app_error.h"

#include <QList>
#include <QString>

#include <optional>

// The batches that can still be undone. The last one keeps the undo log's place
// ("apply_logs/last_apply.json" and its copies in "apply_logs/last_apply_metadata"); when the next
// batch starts, it moves whole into "apply_logs/history/<batch id>/", in the same layout. The
// history keeps the newest batches up to a count and a total size of whole-file copies.

struct BatchHistoryLimits {
    int maxBatches = 20;                                   // the last batch included
    qint64 maxCopyBytes = qint64(4) * 1024 * 1024 * 1024;  // whole-file copies of all kept batches
};

// One recorded batch.
struct RecordedBatch {
    QString id;
    QString logRoot; // the folder holding its last_apply.json and copies
    bool isLast = false;
    UndoLog log;
};

// A recorded batch whose undo is refused, and why.
struct UndoRefusal {
    QString reason;
};

namespace batch_history {

QString historyFolder(const QString& documentsDir);

// Every recorded batch, newest first; a log that cannot be read is left out.
QList<RecordedBatch> recordedBatches(const QString& documentsDir);
std::optional<RecordedBatch> findBatch(const QString& documentsDir, const QString& id);

// `wanted` when no recorded batch has that id yet, else it with "-2", "-3"... (which sort after it).
QString unusedBatchId(const QString& documentsDir, const QString& wanted);

// Moves the last batch (its log and its copies) into the history, so that a new batch can take
// its place. Safe to run again after an interruption part way. Fails with a PlatformError.
void moveLastBatchIntoHistory(const QString& documentsDir);

// Removes the oldest batches of the history beyond the limits (never the last batch).
void prune(const QString& documentsDir, const BatchHistoryLimits& limits);

// Once the batch at `logRoot` is undone, the photos it gave back at `restoredPaths` are as an
// older batch left them, though not byte for byte: that batch's record of each such file (its
// size and time) is brought up to date, so that its own undo does not take them for changed.
void handBackToOlderBatches(const QString& documentsDir, const QString& logRoot, const QStringList& restoredPaths);

// The photos the batch changed, as a person counts them: a RAW, its twin and their sidecars are one.
int photoCountOf(const UndoLog& log);

// Why `batch` cannot be undone now, or none: it was undone already, or a newer batch that is not
// undone touched one of its photos (that batch must be undone first).
std::optional<AppError> undoRefusal(const QList<RecordedBatch>& newestFirst, const RecordedBatch& batch);

} // namespace batch_history
