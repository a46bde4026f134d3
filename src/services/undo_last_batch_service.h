#pragma once

#include "platform/directories.h"
#include "services/batch_history.h"
#include "services/undo_log.h"
#include "utils/app_error.h"
#include "utils/ordered_map.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class ExifToolService;

// One photo of the last batch, as undoing would restore it.
struct UndoPlanEntry {
    QString currentPath;               // where the batch left it
    QString restoredPath;              // its name before the batch (equal when it was not renamed)
    int restoredTagCount = 0;          // tags whose old values go back (merging)
    bool restoresMetadataCopy = false; // all its metadata comes back from a copy (replacing everything)
};

// What "Undo last batch" would do, for its confirmation.
struct UndoPlan {
    std::optional<AppError> unavailableReason; // set when there is nothing to undo
    QString batchId;
    QString timestampUtc;
    QString templateName;
    QString conventionName;
    QList<UndoPlanEntry> entries; // in batch order
    int photoCount = 0;           // the photos of the entries: a RAW and its twin count once
};

// Sent once for each photo undo handles, before it is checked.
struct UndoProgress {
    int current = 0; // 1-based, in the order undo handles the photos (the batch's, reversed)
    int total = 0;
    QString path; // the photo's current path
};

// A recorded batch and why it cannot be undone now (none when it can).
struct HistoryEntry {
    RecordedBatch batch;
    std::optional<AppError> refusal;
};

struct UndoResult {
    int restoredCount = 0; // files whose metadata and name are back
    // The photos (a RAW, its twin and their sidecars count once) all of whose files this undo
    // handled came back.
    int restoredPhotoCount = 0;
    OrderedMap<QString, QString> pathUpdates; // current path -> restored path, for photos renamed back
    AppErrors warnings;                       // skipped photos and failures, in order
};

// Undoes a recorded batch from its undo log: each photo gets its old metadata back and its old name.
// A photo that changed since the batch, is gone, or whose old name is taken is skipped and left
// as it is; nothing is ever overwritten. A batch can be undone once. Without an id, the newest
// batch not undone yet is undone (so "Undo" goes back one batch at a time); an older batch whose
// photos a newer one touched is refused until that one is undone. Each undo is journaled
// (batch_journal.h): one cut short resumes where it stopped.
class UndoLastBatchService {
public:
    using ProgressCallback = std::function<QCoro::Task<void>(UndoProgress)>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    UndoLastBatchService(ExifToolService& exifTool, std::shared_ptr<Directories> directories,
                         Clock clock = std::chrono::system_clock::now);

    QCoro::Task<UndoPlan> plan(std::optional<QString> batchId = std::nullopt);
    // When there is nothing to undo, the result holds the plan's reason as its only warning.
    QCoro::Task<UndoResult> undo(ProgressCallback onProgress = {},
                                 std::optional<QString> batchId = std::nullopt);
    // The recorded batches, newest first.
    QList<HistoryEntry> history() const;
    // The same, read on the thread pool: the logs of batches of thousands of photos are large.
    QCoro::Task<QList<HistoryEntry>> readHistory() const;
    // Carries on with an undo the journal says was cut short; photos it finished are left alone.
    QCoro::Task<UndoResult> resumeInterruptedUndo(ProgressCallback onProgress = {});

private:
    struct Target;
    // Both read only files below documentsDir, so that they can run on the thread pool without
    // the service.
    static Target chooseTarget(const QString& documentsDir, const std::optional<QString>& batchId);
    static QList<HistoryEntry> historyIn(const QString& documentsDir);
    QCoro::Task<Target> chooseTargetInBackground(std::optional<QString> batchId) const;
    QCoro::Task<UndoResult> undoOperations(QString logRoot, QList<UndoLogEntry> operations,
                                           QSet<int> finished, QSet<int> inFlight,
                                           ProgressCallback onProgress);
    QCoro::Task<void> undoOne(QString logRoot, UndoLogEntry entry, bool inFlight, UndoResult& result);

    ExifToolService& exifTool_;
    std::shared_ptr<Directories> directories_;
    Clock clock_;
};
