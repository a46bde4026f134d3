/*
 * Turns the state of the apply controller, photo browser, catalog, settings and selection into the
 * texts, flags and preview rows of the apply bar, and passes its presses on to the controller. A
 * new selection, catalog or setting leads to rebuild, which looks up the template and rule in
 * effect and then calls planPreview. Names under a rule are planned on the work pool, one plan at
 * a time, and come back through a QFutureWatcher. A generation counter, readable by the worker
 * through latestPlan_, marks the plan whose rows may still be shown.
 */
#include "features/apply/presentation/apply_flow_model.h"

#include "features/apply/application/apply_preview_rows.h"
#include "features/library/application/library_catalog_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "features/workspace/application/workflow_selection.h"
#include "utils/sequence_numbering.h"
#include "state/detached_task.h"
#include "utils/work_pool.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

#include <memory>

#include <tuple>
#include <utility>

ApplyFlowModel::ApplyFlowModel(Sources sources, TransientMessages& messages, QObject* parent)
    : QObject(parent), controller_(sources.controller), photos_(sources.photos), catalog_(sources.catalog),
      settings_(sources.settings), selection_(sources.selection), qmlDialogs_(std::move(sources.desktop), messages),
      previewRows_(this), history_(sources.history, this)
{
    controller_.setDialogs(&qmlDialogs_);
    planLater_.setSingleShot(true);
    connect(&planLater_, &QTimer::timeout, this, [this] {
        planPreview();
        emit viewChanged();
    });
    connect(&photos_, &StateNotifier::stateChanged, this, &ApplyFlowModel::onPhotosChanged);
    connect(&catalog_, &StateNotifier::stateChanged, this, &ApplyFlowModel::rebuild);
    connect(&selection_, &StateNotifier::stateChanged, this, [this] {
        emit inputsChanged();
        rebuild();
    });
    // The merge strategy decides which metadata names are made from.
    connect(&settings_, &StateNotifier::stateChanged, this, &ApplyFlowModel::rebuild);
    connect(&controller_, &StateNotifier::stateChanged, this, &ApplyFlowModel::onApplyStateChanged);
    // Signals report only later changes, so the state that already exists is taken here. The
    // photos go first because rebuild plans from selectedPhotos_; the explicit rebuild is still
    // needed, since onPhotosChanged returns early when nothing is selected.
    onPhotosChanged();
    rebuild();
    startDetached(controller_.refreshUndoAvailability(), lcApply(), this);
}

ApplyFlowModel::~ApplyFlowModel()
{
    // The controller outlives this screen: it must not wait on dialogs that are gone.
    controller_.setDialogs(nullptr);
}

void ApplyFlowModel::setDialogs(ApplyDialogs* dialogs)
{
    // Null puts the built-in QML dialogs back, so the controller keeps something to ask for as
    // long as this object lives.
    controller_.setDialogs(dialogs ? dialogs : &qmlDialogs_);
}

QString ApplyFlowModel::effectiveTemplateId() const
{
    return selection_.state().effectiveTemplateId.value_or(QString());
}

QString ApplyFlowModel::effectiveConventionId() const
{
    return selection_.state().effectiveConventionId.value_or(QString());
}

void ApplyFlowModel::setCompact(bool compact)
{
    if (compact == compact_)
        return;
    compact_ = compact;
    emit inputsChanged();
    rebuild();
}

bool ApplyFlowModel::isApplying() const
{
    return controller_.state().isApplying();
}

bool ApplyFlowModel::isReadingMetadata() const
{
    // The check on loadTotal also protects applyProgress, which divides by it.
    return photos_.state().isLoading && photos_.state().loadTotal > 0;
}

double ApplyFlowModel::applyProgress() const
{
    // A running batch or undo takes the bar before a metadata load does. With only a load running,
    // 50 of 200 photos read gives 0.25.
    if (isApplying())
        return controller_.state().progress;
    if (isReadingMetadata())
        return double(photos_.state().loadedCount) / photos_.state().loadTotal;
    return 0;
}

QString ApplyFlowModel::lastOutcomeText() const
{
    // The summary of the previous batch would read as the result of the running one, so it is held
    // back until the work ends.
    if (isApplying())
        return {};
    return controller_.state().lastOutcome.value_or(QString());
}

QString ApplyFlowModel::applyProgressFile() const
{
    return controller_.state().progressFile.value_or(QString());
}

void ApplyFlowModel::togglePreview()
{
    previewExpanded_ = !previewExpanded_;
    emit previewExpandedChanged();
}

void ApplyFlowModel::applySelection()
{
    controller_.applySelection(template_, convention_, selectedPhotos_);
}

void ApplyFlowModel::cancelBatch()
{
    controller_.cancelBatch();
}

void ApplyFlowModel::undoLastBatch()
{
    controller_.undoLastBatch();
}

void ApplyFlowModel::onApplyStateChanged()
{
    // A copy: a listener below may start a flow and replace the state.
    const ApplyState state = controller_.state();
    // The two tuples pick the fields each group of signals depends on, so a change elsewhere in
    // the state emits nothing for that group.
    const auto bar = [](const ApplyState& s) {
        return std::tuple(s.isApplying(), s.progress, s.progressFile, s.cancelRequested(), s.isUndoing(), s.lastOutcome);
    };
    const auto undo = [](const ApplyState& s) { return std::tuple(s.undoAvailable, s.flowRunning(), s.isApplying()); };
    // The new state is stored before anything is emitted. A listener that changes the flow
    // re-enters this method, and that inner call must compare with this state, not with the older
    // one.
    const ApplyState last = std::exchange(lastState_, state);
    if (bar(state) != bar(last)) {
        emit applyStateChanged();
        emit viewChanged();
    }
    if (undo(state) != undo(last))
        emit undoStateChanged();
    // Fires on the step from a running phase to idle only: finishing to idle emits it, and so does
    // confirming to idle after a refusal.
    if (last.flowRunning() && !state.flowRunning())
        emit flowFinished();
}

QString ApplyFlowModel::previewSubtitle() const
{
    if (selectedPhotos_.isEmpty())
        return tr("Select photos to preview names");
    const int count = int(selectedPhotos_.size());
    if (!convention_)
        return tr("%n selected · choose a naming convention", nullptr, count);
    return tr("%n selected · %1", nullptr, count).arg(convention_->name);
}

QString ApplyFlowModel::previewToggleText() const
{
    return previewExpanded_ ? tr("Hide") : tr("Preview");
}

QString ApplyFlowModel::previewToggleIcon() const
{
    return previewExpanded_ ? QStringLiteral("keyboard_arrow_down") : QStringLiteral("keyboard_arrow_up");
}

QString ApplyFlowModel::moreFilesText() const
{
    // With 12 photos selected and a limit of 5 this gives 7; a selection that fits the limit gives
    // zero or less and no text.
    const int more = int(selectedPhotos_.size()) - previewLimit();
    if (more <= 0)
        return {};
    return tr("+ %n more file(s)", nullptr, more);
}

bool ApplyFlowModel::canApply() const
{
    return !selectedPhotos_.isEmpty() && template_ && convention_ && !isApplying() && !isReadingMetadata();
}

QString ApplyFlowModel::statusText() const
{
    // Must come before the plain isApplying test: the cancelling phase counts as applying too, so
    // the other order would never reach this text.
    if (isApplying() && controller_.state().cancelRequested())
        return tr("Cancelling after this photo...");
    if (isApplying())
        return controller_.state().progressFile.value_or(tr("Applying changes..."));
    if (isReadingMetadata())
        return tr("Reading metadata %L1 of %L2").arg(photos_.state().loadedCount).arg(photos_.state().loadTotal);
    const int selected = int(selectedPhotos_.size());
    if (selected == 0)
        return tr("Select photos, a template, and a naming convention.");
    // Apply waits for both choices: the bar says which is missing.
    if (!template_ && !convention_)
        return tr("%n selected · choose a template and a naming convention", nullptr, selected);
    if (!template_)
        return tr("%n selected · choose a metadata template", nullptr, selected);
    if (!convention_)
        return tr("%n selected · choose a naming convention", nullptr, selected);
    return tr("%n photo(s) ready", nullptr, selected);
}

QString ApplyFlowModel::progressCountText() const
{
    const ApplyState& state = controller_.state();
    // The position is 0 until the first photo is in hand, and "0 of 208" is not worth showing.
    if (!state.isApplying() || state.progressCurrent <= 0 || state.progressTotal <= 0)
        return {};
    return tr("%L1 of %L2").arg(state.progressCurrent).arg(state.progressTotal);
}

QString ApplyFlowModel::applyButtonText() const
{
    if (!isApplying())
        return tr("Apply");
    return controller_.state().isUndoing() ? tr("Undoing...") : tr("Applying...");
}

bool ApplyFlowModel::cancelVisible() const
{
    // An undo counts as applying but has no cancelling phase to go to, so it offers no Cancel.
    return isApplying() && !controller_.state().isUndoing();
}

bool ApplyFlowModel::canCancel() const
{
    // After the press the button stays visible but disabled while the photo in hand is finished.
    return cancelVisible() && !controller_.state().cancelRequested();
}

bool ApplyFlowModel::undoVisible() const
{
    return controller_.state().undoAvailable && !isApplying();
}

bool ApplyFlowModel::canUndo() const
{
    // Stricter than undoVisible: while a confirmation is open or warnings are shown the button
    // remains in sight, but a second flow cannot be started from it.
    return undoVisible() && !controller_.state().flowRunning();
}

void ApplyFlowModel::onPhotosChanged()
{
    const auto& browser = photos_.state();
    // Counts left over from a finished load are read as 0 and 0, so the end of loading is itself a
    // change and refreshes the bar once more.
    const std::pair<int, int> load{browser.isLoading ? browser.loadedCount : 0, browser.isLoading ? browser.loadTotal : 0};
    if (load != seenLoad_) {
        seenLoad_ = load;
        emit applyStateChanged();
        emit viewChanged();
    }
    // A hover or a progress step leaves the list itself alone: nothing to take again.
    const QList<PhotoItem>& photos = browser.photos;
    // Compares the lists' shared storage, not their photos, so it costs the same for thousands. It
    // can be relied on because seenPhotos_ holds a reference to that storage: a write to the
    // browser's list has to detach into a new block first.
    if (photos.isSharedWith(seenPhotos_))
        return;
    seenPhotos_ = photos;
    QList<PhotoItem> selected = photos_.state().selectedPhotos();
    // The list may be new while the selected photos are equal, as when an unselected photo was
    // read; the preview then stays as it is.
    if (selected == selectedPhotos_)
        return;
    selectedPhotos_ = std::move(selected);
    rebuild();
}

void ApplyFlowModel::rebuild()
{
    const auto& catalog = catalog_.state();
    // Cleared first, so an id that is no longer in the catalog leaves no choice in effect instead
    // of the previous one.
    template_.reset();
    convention_.reset();
    const QString templateId = effectiveTemplateId();
    const QString conventionId = effectiveConventionId();
    for (const MetadataTemplate& item : catalog.templates) {
        if (!templateId.isEmpty() && item.id == templateId) {
            template_ = item;
            break;
        }
    }
    for (const RenameConvention& item : catalog.conventions) {
        if (!conventionId.isEmpty() && item.id == conventionId) {
            convention_ = item;
            break;
        }
    }
    planPreview();
    emit viewChanged();
}

void ApplyFlowModel::planPreview()
{
    // The whole selection goes in: counters in capture order or per day number a shown photo
    // after every selected one, though only the first rows are named.
    PlanInputs inputs{
        .photos = selectedPhotos_,
        .fields = template_ ? std::optional(template_->fields) : std::nullopt,
        .pattern = convention_ ? std::optional(convention_->pattern) : std::nullopt,
        .strategy = int(settings_.state().mergeStrategy),
        .rawHandling = settings_.state().rawHandling,
        .selectedCount = selectedPhotos_.size(),
    };
    // Filled only for a counter whose number depends on each photo's own day or folder. For a
    // plain {sequence:2} the selectedCount is enough.
    if (convention_ && usesScopedCounters(convention_->pattern, TokenUse::renamePattern))
        inputs.counted = selectedPhotos_;
    if (plannedInputs_ == inputs)
        return;

    // No rule in effect keeps the current names: nothing to look up.
    if (!convention_) {
        plannedInputs_ = inputs;
        // A plan may still be running for the rule that was just removed. Raising the generation,
        // say from 4 to 5, makes its result stale, so it cannot overwrite the current names set
        // below.
        latestPlan_->store(++planGeneration_);
        planAgain_ = false;
        QList<ApplyPreviewRow> rows;
        for (const PhotoItem& photo : inputs.photos.mid(0, previewLimit()))
            rows << ApplyPreviewRow{.path = photo.path, .fileName = photo.fileName, .newName = photo.fileName};
        previewPending_ = false;
        counterWarning_.clear();
        previewRows_.applyRows(rows);
        return;
    }

    // The names the batch will give look at the files (taken names, file times): worked out on
    // the thread pool, shown when nothing changed meanwhile.
    previewPending_ = true;
    // However many changes arrive during a plan, they leave one flag, and the finished handler
    // starts planLater_ once for them all.
    if (planning_) {
        planAgain_ = true;
        return;
    }
    plannedInputs_ = inputs;
    const quint64 generation = ++planGeneration_;
    latestPlan_->store(generation);
    planning_ = true;
    planAgain_ = false;
    const BatchNaming naming(inputs.fields.value_or(TextMap{}), *inputs.pattern, settings_.state().mergeStrategy, {},
                             inputs.rawHandling);
    struct Plan {
        QList<ApplyPreviewRow> rows;
        QString counterWarning;
    };
    auto promise = std::make_shared<QPromise<Plan>>();
    auto* watcher = new QFutureWatcher<Plan>(this);
    // Runs on this object's thread. The watcher is a child of this object, so nothing is delivered
    // once the model is gone.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        // Reset before any of the returns below; if it stayed set, no later plan could start.
        planning_ = false;
        if (planAgain_) {
            // Planning a folder of thousands takes a core: while the photos are being read, their
            // changes are taken together.
            planLater_.start(photos_.state().isLoading ? selectionWorkWaitWhileLoadingMs : 0);
            return;
        }
        // A worker that found itself overtaken finishes without a result, and asking that future
        // for one would be invalid.
        if (generation != planGeneration_ || watcher->future().resultCount() == 0)
            return;
        previewPending_ = false;
        const Plan plan = watcher->future().result();
        counterWarning_ = plan.counterWarning;
        previewRows_.applyRows(plan.rows);
        emit viewChanged();
    });
    // The handler is connected before the future is set, so a plan that ends at once is not
    // missed.
    watcher->setFuture(promise->future());
    promise->start();
    // Without a scope only the number of photos counts: a list of that many stands for them.
    QList<PhotoItem> counted = inputs.counted.isEmpty() ? QList<PhotoItem>(inputs.selectedCount) : inputs.counted;
    // The worker gets copies of what it needs and touches no member of this object, which may
    // change or be destroyed meanwhile. The time is taken here, once for the whole plan.
    workPool().start(
        [promise, naming, photos = std::move(inputs.photos), counted = std::move(counted),
         now = QDateTime::currentDateTime(), limit = previewLimit(), generation, latest = latestPlan_] {
            // Spares the work for a plan overtaken while it waited in the pool. This is the only
            // check, so a plan already under way runs to its end and is dropped by the handler.
            if (latest->load() != generation) {
                // Finishing is required even without a result: it is what triggers the handler
                // that resets planning_.
                promise->finish();
                return;
            }
            promise->addResult(Plan{.rows = plannedPreviewRows(naming, photos, now, limit),
                                    .counterWarning = previewCounterWarning(naming.pattern(), counted).value_or(QString())});
            promise->finish();
        });
}
