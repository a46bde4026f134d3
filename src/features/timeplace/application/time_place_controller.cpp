/*
 * Runs time shifts and geotagging over the selected photos as coroutines that report through one
 * shared TimePlaceState. Each tool works in two steps: a preview stores its result in the state,
 * and the matching apply writes that stored result, so an apply with an empty preview does
 * nothing. Both applies finish in afterBatch, which empties the previews, posts the outcome and
 * then brings the history, the undo state and the workspace up to date. The busy flag goes up
 * before a service is awaited and comes down on success and failure alike; the applies refuse to
 * start while it is set.
 */
#include "features/timeplace/application/time_place_controller.h"

#include "features/apply/application/apply_controller.h"
#include "features/apply/application/batch_history_controller.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "platform/file_dialogs.h"
#include "services/geotag_service.h"
#include "services/time_shift_service.h"
#include "utils/error_messages.h"
#include "utils/errors.h"

#include <QCoreApplication>
#include <QPointer>

// Also used by GeotagDialogModel, which passes it along when it starts these coroutines detached.
Q_LOGGING_CATEGORY(lcTimePlace, "quillmar.timeplace")

namespace {

// Gives the progress callback a task to return, although its work is already done when it returns.
QCoro::Task<void> finishedAtOnce()
{
    co_return;
}

} // namespace

TimePlaceController::TimePlaceController(TimeShiftService& shifts, GeotagService& geotags,
                                         PhotoBrowserController& photos, BatchHistoryController& history,
                                         ApplyController& apply, FileDialogs& fileDialogs, QObject* parent)
    : StateHolder(TimePlaceState{}, parent), shifts_(shifts), geotags_(geotags), photos_(photos),
      history_(history), apply_(apply), fileDialogs_(fileDialogs)
{
}

QStringList TimePlaceController::selectedPaths() const
{
    QStringList paths;
    for (const PhotoItem& photo : photos_.state().selectedPhotos())
        paths << photo.path;
    return paths;
}

// The request is taken by value because a coroutine frame keeps its own copy, while a reference
// could dangle after the first suspension.
QCoro::Task<void> TimePlaceController::previewShift(TimeShiftRequest request)
{
    QPointer<TimePlaceController> self(this);
    setState(state().copyWith({.busy = true, .clearError = true, .clearOutcome = true}));
    std::optional<QList<PhotoShift>> preview;
    std::optional<QString> failure;
    // Arguments are named before co_await: g++ 12 mishandles temporaries inside co_await expressions.
    const QStringList paths = selectedPaths();
    try {
        preview = co_await shifts_.preview(paths, request);
    } catch (...) {
        // The error is only recorded here, so that the check of self below comes before the state
        // is touched on either path.
        failure = errorText(std::current_exception());
    }
    // The controller can be destroyed while the service works, and everything after this line uses
    // its members.
    if (!self)
        co_return;
    if (failure) {
        // The old shiftRequest survives a failure, since copyWith skips unset fields; the emptied
        // preview is what stops applyShift from writing an earlier plan.
        setState(state().copyWith({.busy = false, .shiftPreview = QList<PhotoShift>{}, .error = *failure}));
        co_return;
    }
    // Preview and request are stored in one step, so applyShift writes with the very request its
    // plan was computed for.
    setState(state().copyWith({.busy = false, .shiftPreview = *preview, .shiftRequest = request}));
}

QCoro::Task<void> TimePlaceController::applyShift()
{
    // The check of shiftRequest also guards the dereference further down.
    if (state().busy || !state().shiftRequest || state().shiftPreview.isEmpty())
        co_return;
    QPointer<TimePlaceController> self(this);
    setState(state().copyWith({.busy = true, .clearError = true, .progressCurrent = 0}));
    // Plan and request are copied out because each progress report replaces the state while the
    // batch is running.
    const QList<PhotoShift> plan = state().shiftPreview;
    const TimeShiftRequest request = *state().shiftRequest;
    std::optional<TagChangeResult> result;
    std::optional<QString> failure;
    const TagChangeBatch::ProgressCallback onProgress = progressReporter();
    try {
        result = co_await shifts_.apply(plan, request, onProgress);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (!self)
        co_return;
    if (failure) {
        setState(state().copyWith({.busy = false, .error = *failure}));
        co_return;
    }
    const QString outcome = QCoreApplication::translate("TimePlaceController", "Shifted the times of %1 photo(s).").arg(result->changedCount);
    co_await afterBatch(*result, outcome);
}

QCoro::Task<void> TimePlaceController::chooseTracks()
{
    QPointer<TimePlaceController> self(this);
    FileDialogOptions options;
    options.title = QCoreApplication::translate("TimePlaceController", "Choose track logs");
    options.extensions = {QStringLiteral("gpx"), QStringLiteral("kml"), QStringLiteral("nmea"),
                          QStringLiteral("log"), QStringLiteral("igc"), QStringLiteral("tcx"),
                          QStringLiteral("csv"), QStringLiteral("txt")};
    options.filterLabel = QCoreApplication::translate("TimePlaceController", "Track logs");
    options.multiple = true;
    const QStringList chosen = co_await fileDialogs_.openFiles(options);
    // An empty choice leaves the earlier tracks and their preview in place.
    if (!self || chosen.isEmpty())
        co_return;
    // The old preview was matched against the previous tracks, so it goes in the same step that
    // stores the new ones.
    setState(state().copyWith({.geotagPreview = QList<PhotoGeotag>{}, .trackFiles = chosen, .clearError = true}));
}

QCoro::Task<void> TimePlaceController::previewGeotag(GeotagRequest request)
{
    // Whatever tracks the caller filled in are replaced by those chosen in the dialog.
    request.trackFiles = state().trackFiles;
    if (request.trackFiles.isEmpty())
        co_return;
    QPointer<TimePlaceController> self(this);
    setState(state().copyWith({.busy = true, .clearError = true, .clearOutcome = true}));
    std::optional<QList<PhotoGeotag>> preview;
    std::optional<QString> failure;
    const QStringList paths = selectedPaths();
    try {
        preview = co_await geotags_.preview(paths, request);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (!self)
        co_return;
    if (failure) {
        setState(state().copyWith({.busy = false, .geotagPreview = QList<PhotoGeotag>{}, .error = *failure}));
        co_return;
    }
    setState(state().copyWith({.busy = false, .geotagPreview = *preview}));
}

// Unlike a shift, the state keeps no geotag request: the caller must pass the settings the preview
// was made with. Only the tracks and the previewed positions come from the state.
QCoro::Task<void> TimePlaceController::applyGeotag(GeotagRequest request)
{
    request.trackFiles = state().trackFiles;
    if (state().busy || request.trackFiles.isEmpty() || state().geotagPreview.isEmpty())
        co_return;
    QPointer<TimePlaceController> self(this);
    setState(state().copyWith({.busy = true, .clearError = true, .progressCurrent = 0}));
    const QList<PhotoGeotag> preview = state().geotagPreview;
    std::optional<TagChangeResult> result;
    std::optional<QString> failure;
    const TagChangeBatch::ProgressCallback onProgress = progressReporter();
    try {
        result = co_await geotags_.apply(preview, request, onProgress);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (!self)
        co_return;
    if (failure) {
        setState(state().copyWith({.busy = false, .error = *failure}));
        co_return;
    }
    const QString outcome = QCoreApplication::translate("TimePlaceController", "Added positions to %1 photo(s).").arg(result->changedCount);
    co_await afterBatch(*result, outcome);
}

// Drops only the two messages; previews, chosen tracks and the busy flag stay as they are.
void TimePlaceController::clearOutcome()
{
    setState(state().copyWith({.clearError = true, .clearOutcome = true}));
}

QCoro::Task<void> TimePlaceController::afterBatch(TagChangeResult result, QString outcome)
{
    QPointer<TimePlaceController> self(this);
    QString text = outcome;
    // Warnings do not make the batch a failure: they follow the outcome, one per line, and the
    // error field stays empty.
    if (!result.warnings.isEmpty())
        text += QLatin1Char('\n') + errorMessages(result.warnings).join(QLatin1Char('\n'));
    // Both previews go, whichever tool ran: a shift changes the capture times that a geotag
    // preview was matched by.
    setState(state().copyWith({.busy = false,
                               .shiftPreview = QList<PhotoShift>{},
                               .geotagPreview = QList<PhotoGeotag>{},
                               .outcome = text}));
    history_.refresh();
    co_await apply_.refreshUndoAvailability();
    const QStringList changed = result.changedPaths;
    // The await above may outlast the controller, so self is tested again before photos_ is used.
    if (self)
        co_await photos_.refreshMetadata(changed);
}

TagChangeBatch::ProgressCallback TimePlaceController::progressReporter()
{
    // A plain function, not a coroutine lambda: the state changes at once and nothing waits.
    QPointer<TimePlaceController> self(this);
    // The callback holds a QPointer instead of this, so a report that arrives after the controller
    // is gone changes nothing.
    return [self](TagChangeProgress progress) {
        if (self)
            self->setState(
                self->state().copyWith({.progressCurrent = progress.current, .progressTotal = progress.total}));
        return finishedAtOnce();
    };
}
