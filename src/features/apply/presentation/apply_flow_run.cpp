// The apply flow of ApplyFlowModel: confirmation, the batch, and what follows it.
#include "features/apply/presentation/apply_flow_model.h"

#include "features/library/application/library_catalog_controller.h"
#include "features/apply/presentation/apply_preview_names.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "services/batch_apply_service.h"
#include "state/providers.h"
#include "utils/errors.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPointer>

namespace {

TransientMessage plainMessage(const QString& text, int durationMs = 4000)
{
    TransientMessage message;
    message.text = text;
    message.durationMs = durationMs;
    return message;
}

} // namespace

// The arguments are taken by value because the coroutine outlives the call and still needs them
// after each suspension. Every path that ends with the model alive emits flowFinished, whether the
// user declined, a write failed or the batch ran.
QCoro::Task<void> ApplyFlowModel::confirmAndApply(MetadataMergeStrategy strategy,
                                                  RenameConvention convention,
                                                  QList<PhotoItem> photos,
                                                  MetadataTemplate metadataTemplate)
{
    // Turns null if the model is destroyed while the coroutine is suspended, so it is tested
    // before a member is touched again.
    QPointer<ApplyFlowModel> self(this);
    try {
        auto& settings = container_.read(appSettingsControllerProvider);
        if (settings.state().showApplyConfirmation) {
            const bool accepted =
                co_await showApplyConfirmationDialog(convention, photos, metadataTemplate);
            if (!self)
                co_return;
            if (!accepted) {
                emit flowFinished();
                co_return;
            }
        }
        co_await apply(strategy, convention, photos, metadataTemplate);
    } catch (const std::exception& error) {
        // Only the preference write can get here; the batch's own failures are handled in apply.
        if (self) {
            dialogs_->showMessage(plainMessage(errorText(error)));
            emit flowFinished();
        }
        co_return;
    }
    if (self)
        emit flowFinished();
}

QCoro::Task<bool> ApplyFlowModel::showApplyConfirmationDialog(RenameConvention convention,
                                                              QList<PhotoItem> photos,
                                                              MetadataTemplate metadataTemplate)
{
    QPointer<ApplyFlowModel> self(this);
    ApplyConfirmationRequest request;
    // One moment serves every row; reading the clock per photo could give neighbouring rows
    // different times in a pattern that uses the date.
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < photos.size(); ++i) {
        const PhotoItem& photo = photos.at(i);
        // The row number is zero-based here and becomes the sequence number plus one: the first
        // photo is previewed with 1.
        request.rows << ApplyPreviewRow{
            photo.path, photo.fileName,
            apply_preview::screenPreviewName(convention, i, photo, metadataTemplate, now)};
    }
    const QChar quote('"');
    request.message = QStringLiteral("This will change %1 photo(s) using ").arg(photos.size()) +
                      quote + convention.name + quote + QStringLiteral(" and ") + quote +
                      metadataTemplate.name + quote + QStringLiteral(".");
    const ApplyConfirmationAnswer answer = co_await dialogs_->confirmApply(std::move(request));
    if (!self || !answer.accepted)
        co_return false;
    // Stored only along with an acceptance, so declining with the box ticked leaves the setting
    // alone. The write is awaited before true is returned: if it throws, the exception reaches
    // confirmAndApply and the batch does not start.
    if (answer.dontShowAgain)
        co_await container_.read(appSettingsControllerProvider).setShowApplyConfirmation(false);
    co_return true;
}

QCoro::Task<void> ApplyFlowModel::apply(MetadataMergeStrategy strategy, RenameConvention convention,
                                        QList<PhotoItem> photos, MetadataTemplate metadataTemplate)
{
    QPointer<ApplyFlowModel> self(this);
    // Looked up before the first co_await, so the later steps use these references and not
    // container_, which is a member of the model.
    auto& batch = container_.read(batchApplyServiceProvider);
    auto& browser = container_.read(photoBrowserControllerProvider);
    auto& catalog = container_.read(libraryCatalogControllerProvider);
    auto& settings = container_.read(appSettingsControllerProvider);

    setApplyState(true, 0, std::nullopt);
    BatchApplyResult result;
    // C++ allows no co_await inside a catch handler, so the handler only keeps the text and the
    // awaited steps follow after it.
    std::optional<QString> batchFailure;
    // Bound before the co_await: g++ 12 destroys a temporary lambda inside it twice.
    auto onProgress = [self](BatchApplyProgress progress) -> QCoro::Task<void> {
        // A total of zero is skipped because it would divide by zero. The cast keeps the fraction:
        // 3 of 12 gives 0.25, where integer division would give 0 until the last photo.
        if (self && progress.total > 0)
            self->setApplyState(true, double(progress.current) / progress.total,
                                QFileInfo(progress.path).fileName());
        co_return;
    };
    try {
        result = co_await batch.apply(photos, metadataTemplate, convention, strategy, onProgress);
    } catch (const std::exception& error) {
        batchFailure = errorText(error);
    }
    if (batchFailure) {
        // The batch failed as a whole: leave the running state, keep the reason in the error
        // log and show it like the warnings of a batch.
        const QString text = *batchFailure;
        if (!self)
            co_return;
        // The running state ends before the error is recorded, so it does not stay on while that
        // write is pending or if it throws.
        setApplyState(false, 0, std::nullopt);
        co_await settings.recordError(text);
        // This dialog opens whatever showFullErrorDetails says; that setting is only consulted for
        // the warnings of a completed batch.
        const QStringList failure{text}; // (g++ 12 rejects a braced list inside co_await)
        if (self)
            co_await showApplyWarningsDialog(failure);
        co_return;
    }

    // Renames change paths, so the browser gets the new ones before its metadata is refreshed. The
    // running state stays on until both refreshes are done.
    browser.applyPathUpdates(result.pathUpdates);
    co_await browser.refreshAllMetadata();
    co_await catalog.refresh();
    if (!self)
        co_return;
    setApplyState(false, 0, std::nullopt);
    dialogs_->showMessage(plainMessage(
        QStringLiteral("Processed %1 photo(s): %2 metadata write(s), %3 rename(s).")
            .arg(result.processedCount)
            .arg(result.metadataWrittenCount)
            .arg(result.renamedCount)));

    if (result.warnings.isEmpty())
        co_return;
    // Recorded before the setting is consulted, so the details are already stored when the short
    // message refers to them.
    co_await settings.recordErrors(result.warnings);
    if (!self)
        co_return;
    if (!settings.state().showFullErrorDetails) {
        dialogs_->showMessage(
            plainMessage(QStringLiteral("Completed with warning(s). Details are saved in Settings.")));
        co_return;
    }
    TransientMessage summary =
        plainMessage(QStringLiteral("Completed with %1 warning(s).").arg(result.warnings.size()), 6000);
    summary.actionLabel = QStringLiteral("View");
    // A copy of its own for the action, which can be triggered long after this coroutine and its
    // result are gone.
    const QStringList warnings = result.warnings;
    // The message can also outlive the model, hence the check. A QCoro task starts when it is
    // called, so the dialog opens although nobody awaits it here.
    summary.action = [self, warnings] {
        if (self)
            self->showApplyWarningsDialog(warnings);
    };
    // Shown before the dialog is awaited, since that co_await returns only once the dialog is
    // closed; confirmAndApply therefore reports flowFinished after the closing too.
    dialogs_->showMessage(std::move(summary));
    co_await showApplyWarningsDialog(result.warnings);
}

QCoro::Task<void> ApplyFlowModel::showApplyWarningsDialog(QStringList warnings)
{
    // An empty list opens no dialog; otherwise the flow would wait for the user to close an empty
    // one.
    if (warnings.isEmpty())
        co_return;
    const QString joined = warnings.join(QLatin1Char('\n'));
    co_await dialogs_->showWarnings(joined);
}
