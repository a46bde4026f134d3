#include "features/apply/application/apply_controller.h"

#include "features/apply/application/apply_preview_rows.h"
#include "features/library/application/library_catalog_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "services/batch_apply_service.h"
#include "services/cancellation_flag.h"
#include "services/template_value_resolver.h"
#include "services/undo_last_batch_service.h"
#include "state/detached_task.h"
#include "utils/errors.h"
#include "utils/sequence_numbering.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>

#include <memory>

Q_LOGGING_CATEGORY(lcApply, "quillmar.apply")

namespace {

// Where a photo is after a batch or an undo moved some photos.
QString pathAfter(const OrderedMap<QString, QString>& pathUpdates, const QString& path)
{
    const auto moved = pathUpdates.find(path);
    return moved == pathUpdates.end() ? path : moved->second;
}

} // namespace

ApplyController::ApplyController(BatchApplyService& batch, UndoLastBatchService& undo,
                                 PhotoBrowserController& photos, LibraryCatalogController& catalog,
                                 AppSettingsController& settings, QObject* parent)
    : StateHolder(ApplyState{}, parent), batch_(batch), undo_(undo), photos_(photos), catalog_(catalog),
      settings_(settings)
{
}

void ApplyController::applySelection(const std::optional<MetadataTemplate>& metadataTemplate,
                                     const std::optional<RenameConvention>& convention,
                                     const QList<PhotoItem>& photos)
{
    // One flow at a time: a second press while the confirmation is open (or the batch runs, or
    // its warnings are shown) would otherwise start a second batch on the same photos.
    if (state().flowRunning || !dialogs_)
        return;
    if (!metadataTemplate || !convention || photos.isEmpty()) {
        showMessage(missingChoicesMessage);
        return;
    }
    // Names come from the metadata: a photo not read yet would be named by its file time.
    if (photos_.state().isLoading) {
        showMessage(QCoreApplication::translate("ApplyController",
                                                "Wait until the metadata of every photo has been read."));
        return;
    }
    startFlow([&] {
        return confirmAndApply(settings_.state().mergeStrategy, *convention, photos, *metadataTemplate);
    });
}

void ApplyController::startFlow(const std::function<QCoro::Task<void>()>& makeFlow)
{
    // Running before the flow starts: a task runs up to its first wait as soon as it is made,
    // and a flow may end right there.
    setState(state().copyWith({.flowRunning = true}));
    // The flow handles its own failures; anything else still reaches the log and the user.
    QPointer<ApplyController> self(this);
    startDetached(makeFlow(), lcApply(), this, [self](const QString& failure) {
        if (!self)
            return;
        self->showMessage(failure);
        self->setState(self->state().copyWith(
            {.flowRunning = false, .isApplying = false, .cancelRequested = false, .isUndoing = false}));
    });
}

void ApplyController::cancelBatch()
{
    if (!cancellation_ || !state().isApplying || state().cancelRequested)
        return;
    cancellation_->cancel();
    setState(state().copyWith({.cancelRequested = true}));
}

void ApplyController::undoLastBatch()
{
    if (state().flowRunning || !dialogs_)
        return;
    startFlow([this] { return confirmAndUndo(std::nullopt); });
}

void ApplyController::undoBatch(const QString& batchId)
{
    if (state().flowRunning || !dialogs_)
        return;
    startFlow([this, batchId] { return confirmAndUndo(batchId); });
}

QCoro::Task<void> ApplyController::refreshUndoAvailability()
{
    QPointer<ApplyController> self(this);
    bool available = false;
    try {
        const UndoPlan plan = co_await undo_.plan();
        available = !plan.unavailableReason;
    } catch (const std::exception& error) {
        qCWarning(lcApply) << "Cannot read the last batch's log:" << errorText(error);
    }
    if (self)
        setState(state().copyWith({.undoAvailable = available}));
}

UndoConfirmationRequest ApplyController::undoConfirmationRequest(const UndoPlan& plan)
{
    UndoConfirmationRequest request;
    for (const UndoPlanEntry& entry : plan.entries) {
        ApplyPreviewRow row{.path = entry.currentPath,
                            .fileName = QFileInfo(entry.currentPath).fileName(),
                            .newName = QFileInfo(entry.restoredPath).fileName()};
        if (entry.restoresMetadataCopy)
            row.note = QStringLiteral("all metadata as before");
        else if (entry.restoredTagCount > 0)
            row.note = QStringLiteral("%1 tag(s) as before").arg(entry.restoredTagCount);
        request.rows << row;
    }
    const QChar quote('"');
    const QDateTime when = QDateTime::fromString(plan.timestampUtc, Qt::ISODateWithMs).toLocalTime();
    request.message = QStringLiteral("This will undo the batch of %1 with ")
                          .arg(QLocale().toString(when, QLocale::ShortFormat)) +
                      quote + plan.conventionName + quote + QStringLiteral(" and ") + quote +
                      plan.templateName + quote +
                      QStringLiteral(": %1 photo(s) get their names and metadata back. A photo changed "
                                     "since then is left as it is.")
                          .arg(plan.entries.size());
    return request;
}

QCoro::Task<void> ApplyController::confirmAndUndo(std::optional<QString> batchId)
{
    QPointer<ApplyController> self(this);
    UndoPlan plan;
    std::optional<QString> failure;
    try {
        plan = co_await undo_.plan(batchId);
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (!self)
        co_return;
    if (!failure && plan.unavailableReason)
        failure = plan.unavailableReason;
    if (failure) {
        showMessage(*failure);
        // A refused batch of the history says nothing about the newest one.
        setState(state().copyWith({.flowRunning = false, .undoAvailable = batchId && state().undoAvailable}));
        co_return;
    }
    const bool accepted = co_await dialogs_->confirmUndo(undoConfirmationRequest(plan));
    if (!self)
        co_return;
    if (!accepted) {
        setState(state().copyWith({.flowRunning = false}));
        co_return;
    }

    setState(state().copyWith({.isApplying = true,
                               .progress = 0,
                               .progressCurrent = 0,
                               .progressTotal = int(plan.entries.size()),
                               .isUndoing = true,
                               .clearProgressFile = true}));
    // Bound before the co_await: g++ 12 destroys a temporary lambda inside it twice.
    auto onProgress = [self](UndoProgress progress) -> QCoro::Task<void> {
        if (self)
            self->showProgress(progress.current, progress.total, progress.path);
        co_return;
    };
    UndoResult result;
    try {
        // The batch the confirmation showed, even when another became the newest meanwhile.
        const std::optional<QString> confirmedBatch = plan.batchId;
        result = co_await undo_.undo(onProgress, confirmedBatch);
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (!self)
        co_return;
    if (failure)
        result.warnings.prepend(*failure);
    photos_.applyPathUpdates(result.pathUpdates);
    // Idle and the summary at once; the restored photos are read again behind it.
    const QString summary =
        QStringLiteral("Undo: %1 of %2 photo(s) restored.").arg(result.restoredCount).arg(plan.entries.size());
    setState(state().copyWith({.isApplying = false,
                               .progress = 0,
                               .progressCurrent = 0,
                               .isUndoing = false,
                               .lastOutcome = summary,
                               .clearProgressFile = true}));
    showMessage(summary);
    QStringList restored;
    for (const UndoPlanEntry& entry : plan.entries)
        restored << pathAfter(result.pathUpdates, entry.currentPath);
    rereadInBackground(restored);
    co_await refreshUndoAvailability();
    if (self)
        co_await reportWarnings(result.warnings);
    if (self)
        setState(state().copyWith({.flowRunning = false}));
}

ApplyConfirmationRequest ApplyController::confirmationRequest(const RenameConvention& convention,
                                                              const QList<PhotoItem>& photos,
                                                              const MetadataTemplate& metadataTemplate,
                                                              MetadataMergeStrategy strategy,
                                                              const QDateTime& now, const CodeReplacements& codes)
{
    ApplyConfirmationRequest request;
    request.rows = plannedPreviewRows(BatchNaming(metadataTemplate.fields, convention.pattern, strategy, codes),
                                      photos, now);
    // Values computed per photo: the same for all in the list, the others beside each photo.
    const ConfirmationValues computed =
        valuesForConfirmation(metadataTemplate.fields, convention.pattern, photos, now, codes);
    request.values = computed.shared;
    for (qsizetype row = 0; row < request.rows.size() && row < computed.perPhoto.size(); ++row) {
        QString& note = request.rows[row].note;
        if (!computed.perPhoto[row].isEmpty())
            note = note.isEmpty() ? computed.perPhoto[row] : note + QStringLiteral("; ") + computed.perPhoto[row];
    }
    const QChar quote('"');
    request.message = QStringLiteral("This will change %1 photo(s) using ").arg(photos.size()) + quote +
                      convention.name + quote + QStringLiteral(" and ") + quote + metadataTemplate.name +
                      quote + QStringLiteral(".");
    if (const auto overflow = counterOverflowWarning(convention.pattern, TokenUse::renamePattern,
                                                     {SequenceNumbers::allEqual(int(photos.size()))}))
        request.message += QLatin1Char('\n') + *overflow;
    request.acceptText = QCoreApplication::translate("ApplyController", "Accept");
    // Replacing all metadata looks like nothing else: its first line says what goes.
    if (strategy == MetadataMergeStrategy::replaceAll) {
        request.message = QCoreApplication::translate("ApplyController",
                                                      "All existing metadata of these %n photo(s), including "
                                                      "date taken and camera data, will be removed.",
                                                      nullptr, int(photos.size())) +
                          QLatin1Char('\n') + request.message;
        request.acceptText = QCoreApplication::translate("ApplyController", "Remove all metadata and apply");
    }
    return request;
}

void ApplyController::showProgress(int current, int total, const QString& path)
{
    if (total <= 0)
        return;
    setState(state().copyWith({.progress = double(current) / total,
                               .progressFile = QFileInfo(path).fileName(),
                               .progressCurrent = current,
                               .progressTotal = total}));
}

void ApplyController::rereadInBackground(const QStringList& paths)
{
    // The browser's own load, not part of the flow: the bar shows it as "Reading metadata", and
    // Apply waits for it (names are made from the metadata read).
    startDetached(photos_.refreshMetadata(paths), lcApply(), &photos_);
}

void ApplyController::showMessage(const QString& text, int durationMs)
{
    if (!dialogs_)
        return;
    TransientMessage message;
    message.text = text;
    message.durationMs = durationMs;
    dialogs_->showMessage(std::move(message));
}

QCoro::Task<void> ApplyController::confirmAndApply(MetadataMergeStrategy strategy,
                                                   RenameConvention convention, QList<PhotoItem> photos,
                                                   MetadataTemplate metadataTemplate)
{
    QPointer<ApplyController> self(this);
    try {
        if (settings_.state().showApplyConfirmation) {
            const bool accepted = co_await confirm(convention, photos, metadataTemplate);
            if (!self)
                co_return;
            if (!accepted) {
                setState(state().copyWith({.flowRunning = false}));
                co_return;
            }
        }
        co_await apply(strategy, convention, photos, metadataTemplate);
    } catch (const std::exception& error) {
        // Only the preference write can get here; the batch's own failures are handled in apply.
        if (self) {
            showMessage(errorText(error));
            setState(state().copyWith({.flowRunning = false}));
        }
        co_return;
    }
    if (self)
        setState(state().copyWith({.flowRunning = false}));
}

QCoro::Task<bool> ApplyController::confirm(RenameConvention convention, QList<PhotoItem> photos,
                                           MetadataTemplate metadataTemplate)
{
    QPointer<ApplyController> self(this);
    // Every photo's new name looks at the files: worked out on the thread pool, so that the
    // window answers while thousands of photos are planned.
    auto promise = std::make_shared<QPromise<ApplyConfirmationRequest>>();
    QFuture<ApplyConfirmationRequest> planned = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, convention, photos, metadataTemplate,
                                          strategy = settings_.state().mergeStrategy,
                                          now = QDateTime::currentDateTime(), codes = batch_.codeReplacements()] {
        promise->addResult(confirmationRequest(convention, photos, metadataTemplate, strategy, now, codes));
        promise->finish();
    });
    ApplyConfirmationRequest request = co_await planned;
    if (!self || !dialogs_)
        co_return false;
    const ApplyConfirmationAnswer answer = co_await dialogs_->confirmApply(std::move(request));
    if (!self || !answer.accepted)
        co_return false;
    if (answer.dontShowAgain)
        co_await settings_.setShowApplyConfirmation(false);
    co_return true;
}

QCoro::Task<void> ApplyController::apply(MetadataMergeStrategy strategy, RenameConvention convention,
                                         QList<PhotoItem> photos, MetadataTemplate metadataTemplate)
{
    QPointer<ApplyController> self(this);
    setState(state().copyWith({.isApplying = true,
                               .progress = 0,
                               .progressCurrent = 0,
                               .progressTotal = int(photos.size()),
                               .clearProgressFile = true}));
    cancellation_ = std::make_shared<CancellationFlag>();
    const std::shared_ptr<const CancellationFlag> cancellation = cancellation_;
    BatchApplyResult result;
    std::optional<QString> batchFailure;
    // Bound before the co_await: g++ 12 destroys a temporary lambda inside it twice.
    auto onProgress = [self](BatchApplyProgress progress) -> QCoro::Task<void> {
        if (self)
            self->showProgress(progress.current, progress.total, progress.path);
        co_return;
    };
    try {
        result = co_await batch_.apply(photos, metadataTemplate, convention, strategy, onProgress, cancellation);
    } catch (const std::exception& error) {
        batchFailure = errorText(error);
    }
    if (batchFailure) {
        // The batch failed as a whole: leave the running state, keep the reason in the error
        // log and show it like the warnings of a batch.
        const QString text = *batchFailure;
        if (!self)
            co_return;
        cancellation_.reset();
        setState(state().copyWith(
            {.isApplying = false, .progress = 0, .progressCurrent = 0, .cancelRequested = false, .clearProgressFile = true}));
        co_await refreshUndoAvailability();
        co_await settings_.recordError(text);
        const QStringList failure{text}; // (g++ 12 rejects a braced list inside co_await)
        if (self)
            co_await showWarnings(failure);
        co_return;
    }

    photos_.applyPathUpdates(result.pathUpdates);
    cancellation_.reset();
    const QString counts = QStringLiteral("%1 metadata write(s), %2 rename(s)")
                               .arg(result.metadataWrittenCount)
                               .arg(result.renamedCount);
    const QString summary =
        result.cancelled ? QStringLiteral("Cancelled: %1 of %2 photo(s) done (%3).")
                               .arg(result.processedCount)
                               .arg(result.totalCount)
                               .arg(counts)
                         : QStringLiteral("Processed %1 photo(s): %2.").arg(result.processedCount).arg(counts);
    // Idle and the summary as soon as the last photo is done; the photos of the batch are read
    // again behind it, with their own progress.
    setState(state().copyWith({.isApplying = false,
                               .progress = 0,
                               .progressCurrent = 0,
                               .cancelRequested = false,
                               .lastOutcome = summary,
                               .clearProgressFile = true}));
    showMessage(summary);
    QStringList batchPhotos;
    for (const PhotoItem& photo : photos)
        batchPhotos << pathAfter(result.pathUpdates, photo.path);
    rereadInBackground(batchPhotos);
    co_await catalog_.refresh();
    if (!self)
        co_return;
    co_await refreshUndoAvailability();
    if (self)
        co_await reportWarnings(result.warnings);
}

QCoro::Task<void> ApplyController::reportWarnings(QStringList warnings)
{
    QPointer<ApplyController> self(this);
    if (warnings.isEmpty())
        co_return;
    co_await settings_.recordErrors(warnings);
    if (!self)
        co_return;
    if (!settings_.state().showFullErrorDetails) {
        showMessage(QStringLiteral("Completed with warning(s). Details are saved in Settings."));
        co_return;
    }
    TransientMessage summary;
    summary.text = QStringLiteral("Completed with %1 warning(s).").arg(warnings.size());
    summary.durationMs = 6000;
    summary.actionLabel = QStringLiteral("View");
    summary.action = [self, warnings] {
        if (self)
            startDetached(self->showWarnings(warnings), lcApply(), self);
    };
    if (dialogs_)
        dialogs_->showMessage(std::move(summary));
    co_await showWarnings(warnings);
}

QCoro::Task<void> ApplyController::showWarnings(QStringList warnings)
{
    if (warnings.isEmpty() || !dialogs_)
        co_return;
    const QString joined = warnings.join(QLatin1Char('\n'));
    co_await dialogs_->showWarnings(joined);
}
