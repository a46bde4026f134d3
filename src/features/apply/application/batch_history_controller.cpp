/*
 * Turns the batch logs and interrupted work into one state for display, and carries out the user's
 * answers to that work. A direct and a background refresh both go through read() and show(), and
 * share a counter that lets a newer reading outdate an older one. Keeping or undoing interrupted
 * work ends with a fresh reading, while undoing a listed batch is handed to the apply flow, whose
 * end triggers a background reading here.
 */
#include "features/apply/application/batch_history_controller.h"

#include "features/apply/application/apply_controller.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "services/batch_history.h"
#include "services/batch_recovery.h"
#include "services/undo_last_batch_service.h"
#include "state/detached_task.h"
#include "state/owner_guard.h"
#include "utils/error_messages.h"
#include "utils/errors.h"

#include <QCoreApplication>
#include <QPointer>

BatchHistoryController::BatchHistoryController(BatchRecoveryService& recovery, UndoLastBatchService& undo,
                                               PhotoBrowserController& photos, ApplyController& apply,
                                               QObject* parent)
    : StateHolder(BatchHistoryState{}, parent), recovery_(recovery), undo_(undo), photos_(photos), apply_(apply)
{
    // A batch or an undo that ends changes the history: read again once it has ended, the logs
    // (large after thousands of photos) on the thread pool.
    connect(&apply_, &StateNotifier::stateChanged, this, [this] {
        // The signal also comes for progress and other changes within a flow, so the previous
        // value is kept and the logs are read only on the step from running to idle.
        const bool running = apply_.state().flowRunning();
        if (flowWasRunning_ && !running)
            startDetached(refreshInBackground(), lcApply(), this);
        flowWasRunning_ = running;
    });
}

// The result of one reading, complete before the state is touched. The notice also carries a
// failure to read.
struct BatchHistoryController::Reading {
    QList<BatchHistoryRow> rows;
    std::optional<InterruptedNotice> interrupted;
};

// Takes the history as a callable so that an exception from fetching it lands in the same catch as
// one from the recovery lookup.
BatchHistoryController::Reading BatchHistoryController::read(BatchRecoveryService& recovery,
                                                             const std::function<QList<HistoryEntry>()>& history)
{
    Reading reading;
    try {
        for (const HistoryEntry& entry : history()) {
            reading.rows << BatchHistoryRow{.id = entry.batch.id,
                                            .timestampUtc = entry.batch.log.timestampUtc,
                                            .templateName = entry.batch.log.templateName,
                                            .conventionName = entry.batch.log.conventionName,
                                            .photoCount = batch_history::photoCountOf(entry.batch.log),
                                            .undone = entry.batch.log.undoneUtc.has_value(),
                                            .refusal = entry.refusal};
        }
        // On the window's thread: looking for interrupted work probes the journal's lock, which a
        // flow starting at the same moment must find free.
        if (const auto work = recovery.find())
            reading.interrupted = InterruptedNotice{.message = work->message(), .isUndo = work->kind == JournalKind::undo};
    } catch (const std::exception& error) {
        // Rows gathered before the failure stay: if find() throws, the history is still listed
        // beside this message.
        reading.interrupted = InterruptedNotice{
            .message = QCoreApplication::translate("BatchHistory", "The batch journal cannot be read: %1")
                           .arg(errorText(error)),
            .isUndo = false};
    }
    return reading;
}

void BatchHistoryController::show(Reading reading)
{
    // Taken before the move below; a reading without a notice explicitly asks for the earlier one
    // to be cleared.
    const bool none = !reading.interrupted;
    setState(state().copyWith(
        {.rows = std::move(reading.rows), .interrupted = std::move(reading.interrupted), .clearInterrupted = none}));
}

void BatchHistoryController::refresh()
{
    // Outdates a background reading still under way, which would otherwise replace these rows with
    // older ones.
    ++readings_;
    show(read(recovery_, [this] { return undo_.history(); }));
}

QCoro::Task<void> BatchHistoryController::refreshInBackground()
{
    const OwnerGuard guard(this);
    // If this is reading 4 and refresh() runs during the wait, the counter becomes 5 and this
    // result is dropped.
    const quint64 reading = ++readings_;
    std::optional<QList<HistoryEntry>> history;
    std::exception_ptr failure;
    try {
        history = co_await undo_.readHistory();
    } catch (...) {
        // Held until the check below, so an outdated reading drops its failure as well as its
        // rows.
        failure = std::current_exception();
    }
    // The guard is asked first because the counter is a member and may be gone with the
    // controller.
    if (!guard.alive() || reading != readings_)
        co_return;
    show(read(recovery_, [&]() -> QList<HistoryEntry> {
        // Rethrown inside read(), whose catch turns it into the notice; without a failure the
        // history has been set.
        if (failure)
            std::rethrow_exception(failure);
        return *history;
    }));
}

void BatchHistoryController::keepInterrupted()
{
    std::optional<QString> failure;
    try {
        recovery_.keep();
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    // The outcome is set on success and failure alike, and the reading that follows passes no
    // outcome of its own.
    setState(state().copyWith({.outcome = failure ? QCoreApplication::translate("BatchHistory",
                                                                                "Could not keep them: %1")
                                                        .arg(*failure)
                                                  : QCoreApplication::translate(
                                                        "BatchHistory",
                                                        "Kept as they are. History can still undo them.")}));
    refresh();
}

QCoro::Task<void> BatchHistoryController::undoInterrupted()
{
    // A second press during the wait returns here, so one undo runs at a time.
    if (state().answering)
        co_return;
    // The controller can be destroyed while the undo is awaited, so members are touched again only
    // after this pointer is checked.
    QPointer<BatchHistoryController> self(this);
    setState(state().copyWith({.answering = true}));
    UndoResult result;
    std::optional<QString> failure;
    try {
        result = co_await recovery_.undoInterrupted();
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (!self)
        co_return;
    // The restored paths are applied before the metadata is reread at the end.
    photos_.applyPathUpdates(result.pathUpdates);
    QString outcome =
        failure ? QCoreApplication::translate("BatchHistory", "Could not undo them: %1").arg(*failure)
                : QCoreApplication::translate("BatchHistory", "Undo: %n photo(s) restored.", nullptr,
                                              result.restoredPhotoCount);
    if (!result.warnings.isEmpty())
        outcome += QLatin1Char('\n') + errorMessages(result.warnings).join(QLatin1Char('\n'));
    // Ends the answering state in the same change that shows the outcome.
    setState(state().copyWith({.answering = false, .outcome = outcome}));
    refresh();
    // This undo ran outside the apply flow, so that controller has to be told to look again at
    // whether the last batch can be undone.
    co_await apply_.refreshUndoAvailability();
    // Checked once more, since the wait above is another chance for the controller to go away.
    if (self)
        co_await photos_.refreshAllMetadata();
}

void BatchHistoryController::undoBatch(const QString& id)
{
    apply_.undoBatch(id);
}
