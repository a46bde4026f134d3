#include "features/apply/application/apply_controller.h"
#include "features/apply/application/batch_description.h"

#include "features/apply/application/apply_preview_rows.h"
#include "features/library/application/library_catalog_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "services/batch_apply_service.h"
#include "services/cancellation_flag.h"
#include "services/template_value_resolver.h"
#include "services/undo_last_batch_service.h"
#include "state/detached_task.h"
#include "state/owner_guard.h"
#include "utils/error_messages.h"
#include "utils/errors.h"
#include "utils/work_pool.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTimer>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <QFileInfo>
#include <QLocale>

#include <chrono>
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
    if (state().flowRunning() || !dialogs_)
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

bool ApplyController::fire(ApplyEvent event, ApplyState::Changes changes)
{
    const std::optional<ApplyPhase> next = applyTransition(state().phase, event);
    if (!next)
        return false;
    changes.phase = *next;
    setState(state().copyWith(std::move(changes)));
    return true;
}

void ApplyController::startFlow(const std::function<QCoro::Task<void>()>& makeFlow)
{
    // Before the flow starts: a task runs up to its first wait as soon as it is made, and a flow
    // may end right there.
    if (!fire(ApplyEvent::start))
        return;
    // The flow handles its own failures; anything else still reaches the log and the user.
    const OwnerGuard guard(this);
    startDetached(makeFlow(), lcApply(), this, [this, guard](const QString& failure) {
        if (!guard.alive())
            return;
        showMessage(failure);
        fire(ApplyEvent::ended);
    });
}

void ApplyController::cancelBatch()
{
    if (!cancellation_ || !fire(ApplyEvent::cancelPressed))
        return;
    cancellation_->cancel();
}

void ApplyController::undoLastBatch()
{
    if (state().flowRunning() || !dialogs_)
        return;
    startFlow([this] { return confirmAndUndo(std::nullopt); });
}

void ApplyController::undoBatch(const QString& batchId)
{
    if (state().flowRunning() || !dialogs_)
        return;
    startFlow([this, batchId] { return confirmAndUndo(batchId); });
}

QCoro::Task<void> ApplyController::refreshUndoAvailability()
{
    // Awaited by others too: a controller gone meanwhile simply has nothing to refresh.
    const OwnerGuard guard(this);
    bool available = false;
    try {
        const UndoPlan plan = co_await undo_.plan();
        available = !plan.unavailableReason;
    } catch (const std::exception& error) {
        qCWarning(lcApply) << "Cannot read the last batch's log:" << errorText(error);
    }
    if (guard.alive())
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
            row.note = QCoreApplication::translate("ApplyController", "all metadata as before");
        else if (entry.restoredTagCount > 0)
            row.note = QCoreApplication::translate("ApplyController", "%n tag(s) as before", nullptr, entry.restoredTagCount);
        request.rows << row;
    }
    const QDateTime when = QDateTime::fromString(plan.timestampUtc, Qt::ISODateWithMs).toLocalTime();
    request.message = QCoreApplication::translate("ApplyController",
                                                  "This will undo the batch of %1 with %2: %n photo(s) get "
                                                  "their names and metadata back. A photo changed since then "
                                                  "is left as it is.",
                                                  nullptr, plan.photoCount)
                          .arg(QLocale().toString(when, QLocale::ShortFormat),
                               batchChoicesText(plan.conventionName, plan.templateName));
    return request;
}

QCoro::Task<void> ApplyController::confirmAndUndo(std::optional<QString> batchId)
{
    const OwnerGuard guard(this);
    UndoPlan plan;
    std::optional<AppError> failure;
    try {
        plan = co_await guard(undo_.plan(batchId));
    } catch (const std::exception& error) {
        failure = AppError{.code = ErrorCode::systemMessage, .arguments = {errorText(error)}};
    }
    if (!failure && plan.unavailableReason)
        failure = plan.unavailableReason;
    if (failure) {
        showMessage(errorMessage(*failure));
        // A refused batch of the history says nothing about the newest one.
        fire(ApplyEvent::declined, {.undoAvailable = batchId && state().undoAvailable});
        co_return;
    }
    const bool accepted = co_await guard(dialogs_->confirmUndo(undoConfirmationRequest(plan)));
    if (!accepted) {
        fire(ApplyEvent::declined);
        co_return;
    }

    fire(ApplyEvent::undoConfirmed, {.progress = 0,
                                     .progressCurrent = 0,
                                     .progressTotal = int(plan.entries.size()),
                                     .clearProgressFile = true});
    // Bound before the co_await: g++ 12 destroys a temporary lambda inside it twice.
    auto onProgress = [this, guard](UndoProgress progress) -> QCoro::Task<void> {
        if (guard.alive())
            showProgress(progress.current, progress.total, progress.path);
        co_return;
    };
    UndoResult result;
    try {
        // The batch the confirmation showed, even when another became the newest meanwhile.
        const std::optional<QString> confirmedBatch = plan.batchId;
        result = co_await guard(undo_.undo(onProgress, confirmedBatch));
    } catch (const std::exception& error) {
        failure = AppError{.code = ErrorCode::systemMessage, .arguments = {errorText(error)}};
    }
    if (failure)
        result.warnings.prepend(*failure);
    // As after a batch: the window draws the restored names before the summary.
    photos_.applyPathUpdates(result.pathUpdates);
    co_await guard(QCoro::sleepFor(std::chrono::milliseconds(0)));
    // Idle and the summary at once; the restored photos are read again behind it.
    const QString summary =
        QCoreApplication::translate("ApplyController", "Undo: %1 of %n photo(s) restored.", nullptr,
                                    plan.photoCount)
            .arg(result.restoredPhotoCount);
    fire(ApplyEvent::workEnded,
         {.progress = 0, .progressCurrent = 0, .lastOutcome = summary, .clearProgressFile = true});
    showMessage(summary);
    QStringList restored;
    for (const UndoPlanEntry& entry : plan.entries)
        restored << pathAfter(result.pathUpdates, entry.currentPath);
    rereadInBackground(restored);
    co_await guard(refreshUndoAvailability());
    co_await guard(reportWarnings(errorMessages(result.warnings)));
    fire(ApplyEvent::ended);
}

ApplyConfirmationRequest ApplyController::confirmationRequest(const RenameConvention& convention,
                                                              const QList<PhotoItem>& photos,
                                                              const MetadataTemplate& metadataTemplate,
                                                              MetadataMergeStrategy strategy,
                                                              const QDateTime& now, const CodeReplacements& codes,
                                                              const RawHandling& rawHandling, KeywordLevels levels)
{
    ApplyConfirmationRequest request;
    const BatchNaming naming(metadataTemplate.fields, convention.pattern, strategy, codes, rawHandling);
    QList<int> batchIndexes;
    request.rows = plannedPreviewRows(naming, photos, now, -1, &batchIndexes);
    // Values computed per photo the batch numbers: the same for all in the list, the others beside
    // each photo (a twin renamed with its RAW receives that photo's).
    const ConfirmationValues computed =
        valuesForConfirmation(metadataTemplate.fields, convention.pattern, naming.batchPhotos(photos), now, codes,
                              levels);
    request.values = computed.shared;
    for (qsizetype row = 0; row < request.rows.size() && row < batchIndexes.size(); ++row) {
        const int at = batchIndexes[row];
        if (at < 0 || at >= computed.perPhoto.size() || computed.perPhoto[at].isEmpty())
            continue;
        QString& note = request.rows[row].note;
        note = note.isEmpty() ? computed.perPhoto[at] : note + QStringLiteral("; ") + computed.perPhoto[at];
    }
    const QChar quote('"');
    request.message = QCoreApplication::translate("ApplyController", "This will change %n photo(s) using %1 and %2.",
                                                  nullptr, int(photos.size()))
                          .arg(quote + convention.name + quote, quote + metadataTemplate.name + quote);
    if (const auto overflow = previewCounterWarning(convention.pattern, photos))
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
    } else if (strategy == MetadataMergeStrategy::replaceDescriptive) {
        request.message = QCoreApplication::translate("ApplyController",
                                                      "Titles, descriptions, keywords, credits and all other "
                                                      "descriptive metadata of these %n photo(s) will be removed; "
                                                      "date taken, camera, lens, exposure, location and "
                                                      "orientation are kept.",
                                                      nullptr, int(photos.size())) +
                          QLatin1Char('\n') + request.message;
        request.acceptText =
            QCoreApplication::translate("ApplyController", "Remove descriptive metadata and apply");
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
    const OwnerGuard guard(this);
    std::optional<QString> failure;
    try {
        if (settings_.state().showApplyConfirmation) {
            const bool accepted = co_await guard(confirm(convention, photos, metadataTemplate));
            if (!accepted) {
                fire(ApplyEvent::declined);
                co_return;
            }
        }
        co_await guard(apply(strategy, convention, photos, metadataTemplate));
    } catch (const std::exception& error) {
        // Only the preference write can get here; the batch's own failures are handled in apply.
        failure = errorText(error);
    }
    if (failure)
        showMessage(*failure);
    fire(ApplyEvent::ended);
}

QCoro::Task<bool> ApplyController::confirm(RenameConvention convention, QList<PhotoItem> photos,
                                           MetadataTemplate metadataTemplate)
{
    const OwnerGuard guard(this);
    // Every photo's new name looks at the files: worked out on the thread pool, so that the
    // window answers while thousands of photos are planned.
    auto promise = std::make_shared<QPromise<ApplyConfirmationRequest>>();
    QFuture<ApplyConfirmationRequest> planned = promise->future();
    promise->start();
    workPool().start([promise, convention, photos, metadataTemplate,
                                          strategy = settings_.state().mergeStrategy,
                                          rawHandling = settings_.state().rawHandling,
                                          now = QDateTime::currentDateTime(), codes = batch_.codeReplacements(),
                                          levels = batch_.keywordLevels()] {
        promise->addResult(
            confirmationRequest(convention, photos, metadataTemplate, strategy, now, codes, rawHandling, levels));
        promise->finish();
    });
    ApplyConfirmationRequest request = co_await guard(planned);
    if (!dialogs_)
        co_return false;
    const ApplyConfirmationAnswer answer = co_await guard(dialogs_->confirmApply(std::move(request)));
    if (!answer.accepted)
        co_return false;
    if (answer.dontShowAgain)
        co_await guard(settings_.setShowApplyConfirmation(false));
    co_return true;
}

QCoro::Task<void> ApplyController::apply(MetadataMergeStrategy strategy, RenameConvention convention,
                                         QList<PhotoItem> photos, MetadataTemplate metadataTemplate)
{
    const OwnerGuard guard(this);
    fire(ApplyEvent::applyConfirmed,
         {.progress = 0, .progressCurrent = 0, .progressTotal = int(photos.size()), .clearProgressFile = true});
    cancellation_ = std::make_shared<CancellationFlag>();
    const std::shared_ptr<const CancellationFlag> cancellation = cancellation_;
    BatchApplyResult result;
    std::optional<QString> batchFailure;
    // Bound before the co_await: g++ 12 destroys a temporary lambda inside it twice.
    auto onProgress = [this, guard](BatchApplyProgress progress) -> QCoro::Task<void> {
        if (guard.alive())
            showProgress(progress.current, progress.total, progress.path);
        co_return;
    };
    try {
        result = co_await guard(
            batch_.apply(photos, metadataTemplate, convention, strategy, onProgress, cancellation));
    } catch (const std::exception& error) {
        batchFailure = errorText(error);
    }
    if (batchFailure) {
        // The batch failed as a whole: leave the running state, keep the reason in the error
        // log and show it like the warnings of a batch.
        const QString text = *batchFailure;
        cancellation_.reset();
        fire(ApplyEvent::workEnded, {.progress = 0, .progressCurrent = 0, .clearProgressFile = true});
        co_await guard(refreshUndoAvailability());
        co_await guard(settings_.recordError(text));
        const QStringList failure{text}; // (g++ 12 rejects a braced list inside co_await)
        co_await guard(showWarnings(failure));
        co_return;
    }

    // The batch's ending and each step below go over every photo of it, thousands after a
    // batch over a whole shoot: the window draws and answers between them. (The bar stays busy
    // until the summary, so nothing can be started in between.)
    co_await guard(QCoro::sleepFor(std::chrono::milliseconds(0)));
    photos_.applyPathUpdates(result.pathUpdates);
    cancellation_.reset();
    co_await guard(QCoro::sleepFor(std::chrono::milliseconds(0)));
    const QString counts = QCoreApplication::translate("ApplyController", "%1 metadata write(s), %2 rename(s)")
                               .arg(result.metadataWrittenCount)
                               .arg(result.renamedCount);
    const QString summary =
        result.cancelled ? QCoreApplication::translate("ApplyController", "Cancelled: %1 of %n photo(s) done (%2).",
                                                       nullptr, result.totalCount)
                               .arg(result.processedCount)
                               .arg(counts)
                         : QCoreApplication::translate("ApplyController", "Processed %n photo(s): %1.", nullptr,
                                                       result.processedCount)
                               .arg(counts);
    // Idle and the summary as soon as the last photo is done; the photos of the batch are read
    // again behind it, with their own progress.
    fire(ApplyEvent::workEnded,
         {.progress = 0, .progressCurrent = 0, .lastOutcome = summary, .clearProgressFile = true});
    showMessage(summary);
    // A cancelled batch changed only the photos it came to: reading all of them again would keep
    // the engine busy (and an undo waiting) for photos it never touched.
    QStringList batchPhotos;
    if (result.cancelled) {
        for (const auto& [before, after] : result.pathUpdates)
            batchPhotos << after;
    } else {
        for (const PhotoItem& photo : photos)
            batchPhotos << pathAfter(result.pathUpdates, photo.path);
    }
    rereadInBackground(batchPhotos);
    co_await guard(catalog_.refresh());
    co_await guard(refreshUndoAvailability());
    co_await guard(reportWarnings(errorMessages(result.warnings)));
}

QCoro::Task<void> ApplyController::reportWarnings(QStringList warnings)
{
    const OwnerGuard guard(this);
    if (warnings.isEmpty())
        co_return;
    co_await guard(settings_.recordErrors(warnings));
    if (!settings_.state().showFullErrorDetails) {
        showMessage(QCoreApplication::translate("ApplyController",
                                                "Completed with warning(s). Details are saved in Settings."));
        co_return;
    }
    TransientMessage summary;
    summary.text = QCoreApplication::translate("ApplyController", "Completed with %n warning(s).", nullptr,
                                               int(warnings.size()));
    summary.durationMs = 6000;
    summary.actionLabel = QCoreApplication::translate("ApplyController", "View");
    summary.action = [this, guard, warnings] {
        if (guard.alive())
            startDetached(showWarnings(warnings), lcApply(), this);
    };
    if (dialogs_)
        dialogs_->showMessage(std::move(summary));
    co_await guard(showWarnings(warnings));
}

QCoro::Task<void> ApplyController::showWarnings(QStringList warnings)
{
    if (warnings.isEmpty() || !dialogs_)
        co_return;
    const QString joined = warnings.join(QLatin1Char('\n'));
    co_await dialogs_->showWarnings(joined);
}
