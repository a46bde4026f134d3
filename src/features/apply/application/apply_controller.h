#pragma once

#include "features/apply/application/apply_dialogs.h"
#include "features/apply/application/apply_state.h"
#include "models/metadata_template.h"
#include "models/photo_item.h"
#include "models/rename_convention.h"
#include "services/field_write_plan.h"
#include "services/metadata_merge_strategy.h"
#include "services/raw_handling.h"
#include "state/state_holder.h"
#include "utils/code_replacements.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QLoggingCategory>

#include <functional>
#include <memory>
#include <optional>

class AppSettingsController;
class BatchApplyService;
class CancellationFlag;
class UndoLastBatchService;
struct UndoPlan;
class LibraryCatalogController;
class PhotoBrowserController;

Q_DECLARE_LOGGING_CATEGORY(lcApply)

// Runs the apply flow of the main screen: the confirmation, the batch on the selected photos and
// what follows it (new paths, reloaded metadata, the summary, the warnings). One flow at a time.
class ApplyController : public StateHolder<ApplyState> {
public:
    ApplyController(BatchApplyService& batch, UndoLastBatchService& undo, PhotoBrowserController& photos,
                    LibraryCatalogController& catalog, AppSettingsController& settings,
                    QObject* parent = nullptr);

    // The dialogs the flow waits for; none (nullptr) leaves every Apply without effect.
    void setDialogs(ApplyDialogs* dialogs) { dialogs_ = dialogs; }
    ApplyDialogs* dialogs() const { return dialogs_; }

    // The Apply button and its shortcut: starts the flow and returns. Without photos, template
    // and rule it only tells the user what is missing; while a flow runs it does nothing.
    void applySelection(const std::optional<MetadataTemplate>& metadataTemplate,
                        const std::optional<RenameConvention>& convention, const QList<PhotoItem>& photos);

    // Cancel (and Esc) of a running batch: it stops once the photo in hand is written and renamed.
    void cancelBatch();
    // "Undo last batch" and its shortcut: a confirmation listing what comes back, then the undo.
    // While a flow runs it does nothing; without a batch to undo it says why.
    void undoLastBatch();
    // The same for one batch of the history (its id), newest first as the history allows.
    void undoBatch(const QString& batchId);
    // Reads the last batch's log for whether it can still be undone (the screen's first look,
    // then after every batch and undo).
    QCoro::Task<void> refreshUndoAvailability();

    // The undo confirmation: which batch, and every photo with the name and metadata it gets back.
    static UndoConfirmationRequest undoConfirmationRequest(const UndoPlan& plan);

    // The confirmation dialog's rows: every photo with the name the batch will give it.
    static ApplyConfirmationRequest confirmationRequest(const RenameConvention& convention,
                                                        const QList<PhotoItem>& photos,
                                                        const MetadataTemplate& metadataTemplate,
                                                        MetadataMergeStrategy strategy,
                                                        const QDateTime& now, const CodeReplacements& codes = {},
                                                        const RawHandling& rawHandling = {},
                                                        KeywordLevels levels = KeywordLevels::leaf);

    static inline const QString missingChoicesMessage =
        QStringLiteral("Select photos, a metadata template, and a naming convention first.");

private:
    QCoro::Task<void> confirmAndApply(MetadataMergeStrategy strategy, RenameConvention convention,
                                      QList<PhotoItem> photos, MetadataTemplate metadataTemplate);
    QCoro::Task<bool> confirm(RenameConvention convention, QList<PhotoItem> photos,
                              MetadataTemplate metadataTemplate);
    QCoro::Task<void> apply(MetadataMergeStrategy strategy, RenameConvention convention,
                            QList<PhotoItem> photos, MetadataTemplate metadataTemplate);
    QCoro::Task<void> confirmAndUndo(std::optional<QString> batchId);
    // Moves the flow on by `event` with `changes` beside it; an event that means nothing in the
    // current phase changes nothing and answers false.
    bool fire(ApplyEvent event, ApplyState::Changes changes = {});
    // Starts a flow and returns; a failure the flow does not handle ends it with a message.
    void startFlow(const std::function<QCoro::Task<void>()>& makeFlow);
    // Records the warnings in the error log and shows them (or points to them, as the settings say).
    QCoro::Task<void> reportWarnings(QStringList warnings);
    QCoro::Task<void> showWarnings(QStringList warnings);
    // The photo a batch or an undo has come to, at 1-based `current` of `total`.
    void showProgress(int current, int total, const QString& path);
    void showMessage(const QString& text, int durationMs = 4000);
    // Reads the metadata of the photos a batch or an undo changed, without holding up the flow.
    void rereadInBackground(const QStringList& paths);

    BatchApplyService& batch_;
    UndoLastBatchService& undo_;
    PhotoBrowserController& photos_;
    LibraryCatalogController& catalog_;
    AppSettingsController& settings_;
    ApplyDialogs* dialogs_ = nullptr;
    std::shared_ptr<CancellationFlag> cancellation_; // of the running batch
};
