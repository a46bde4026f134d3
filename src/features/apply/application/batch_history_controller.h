#pragma once

#include "features/apply/application/batch_history_state.h"
#include "state/state_holder.h"

#include "services/undo_last_batch_service.h"

#include <QCoro/QCoroTask>

#include <functional>

class ApplyController;
class BatchRecoveryService;
class PhotoBrowserController;

// The History of recorded batches and the answer to a batch or undo that was interrupted: found
// at start ("The last batch was interrupted after 20 of 208 photos"), then undone ("Undo them")
// or kept ("Keep"). Undoing a batch of the list goes through the apply flow, with its
// confirmation and progress.
class BatchHistoryController : public StateHolder<BatchHistoryState> {
public:
    BatchHistoryController(BatchRecoveryService& recovery, UndoLastBatchService& undo,
                           PhotoBrowserController& photos, ApplyController& apply, QObject* parent = nullptr);

    // Re-reads the history and whether something was interrupted.
    void refresh();
    // The same with the history read on the thread pool; a reading overtaken by a later one is
    // dropped.
    QCoro::Task<void> refreshInBackground();
    void keepInterrupted();
    QCoro::Task<void> undoInterrupted();
    // The undo of one batch of the list (refused batches say why).
    void undoBatch(const QString& id);

private:
    struct Reading;
    static Reading read(BatchRecoveryService& recovery, const std::function<QList<HistoryEntry>()>& history);
    void show(Reading reading);

    BatchRecoveryService& recovery_;
    UndoLastBatchService& undo_;
    PhotoBrowserController& photos_;
    ApplyController& apply_;
    bool flowWasRunning_ = false;
    // Counts readings started: only the latest is shown.
    quint64 readings_ = 0;
};
