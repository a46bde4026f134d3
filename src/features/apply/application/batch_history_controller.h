#pragma once

#include "features/apply/application/batch_history_state.h"
#include "state/state_holder.h"

#include <QCoro/QCoroTask>

class ApplyController;
class BatchRecoveryService;
class PhotoBrowserController;
class UndoLastBatchService;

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
    void keepInterrupted();
    QCoro::Task<void> undoInterrupted();
    // The undo of one batch of the list (refused batches say why).
    void undoBatch(const QString& id);

private:
    struct Reading;
    static Reading read(BatchRecoveryService& recovery, UndoLastBatchService& undo);
    void show(Reading reading);

    BatchRecoveryService& recovery_;
    UndoLastBatchService& undo_;
    PhotoBrowserController& photos_;
    ApplyController& apply_;
    bool flowWasRunning_ = false;
};
