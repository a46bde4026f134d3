#pragma once

#include "platform/directories.h"
#include "services/batch_journal.h"
#include "services/undo_last_batch_service.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// A batch or an undo that a crash, a kill or a power cut stopped part way, as its journal and the
// disk show it.
struct InterruptedWork {
    JournalKind kind = JournalKind::batch;
    QString batchId;
    QString templateName;
    QString conventionName;
    int total = 0;     // photos given to the batch, or photos the undo goes through
    int doneCount = 0; // photos the batch touched, or photos the undo finished
    // The photos the batch touched, each where it is now (newPath) and as it is now (size and
    // time): what "Undo them" takes back and "Keep" records. Empty for an undo.
    QList<UndoLogEntry> touched;
    // Photos the journal names that are at neither their old nor their new name.
    QStringList missing;

    // "The last batch was interrupted after 20 of 208 photos." (or "The last undo ...").
    QString message() const;
};

// Finds an interrupted batch or undo at start and settles it as the user answers: "Undo them"
// takes back every photo the batch touched (or finishes the undo), "Keep" keeps the touched photos
// as they are and records them as a batch that can still be undone later (or leaves an undo
// where it stopped). Every photo is checked against the disk (old or new name, size and time);
// nothing is guessed and nothing is overwritten.
class BatchRecoveryService {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    BatchRecoveryService(UndoLastBatchService& undo, std::shared_ptr<Directories> directories,
                         Clock clock = std::chrono::system_clock::now);

    // None when nothing was interrupted. A journal whose batch did finish (its log is written) or
    // that touched nothing is removed quietly. Fails with a StateError for a journal that cannot
    // be read.
    std::optional<InterruptedWork> find();
    // Fails with a PlatformError when the record cannot be written; the journal then stays.
    void keep();
    QCoro::Task<UndoResult> undoInterrupted(UndoLastBatchService::ProgressCallback onProgress = {});

private:
    UndoLastBatchService& undo_;
    std::shared_ptr<Directories> directories_;
    Clock clock_;
};
