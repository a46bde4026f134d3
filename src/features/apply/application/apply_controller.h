#pragma once

#include "features/apply/application/apply_dialogs.h"
#include "features/apply/application/apply_state.h"
#include "models/metadata_template.h"
#include "models/photo_item.h"
#include "models/rename_convention.h"
#include "services/metadata_merge_strategy.h"
#include "state/state_holder.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QLoggingCategory>

#include <optional>

class AppSettingsController;
class BatchApplyService;
class LibraryCatalogController;
class PhotoBrowserController;

Q_DECLARE_LOGGING_CATEGORY(lcApply)

// Runs the apply flow of the main screen: the confirmation, the batch on the selected photos and
// what follows it (new paths, reloaded metadata, the summary, the warnings). One flow at a time.
class ApplyController : public StateHolder<ApplyState> {
public:
    ApplyController(BatchApplyService& batch, PhotoBrowserController& photos,
                    LibraryCatalogController& catalog, AppSettingsController& settings,
                    QObject* parent = nullptr);

    // The dialogs the flow waits for; none (nullptr) leaves every Apply without effect.
    void setDialogs(ApplyDialogs* dialogs) { dialogs_ = dialogs; }
    ApplyDialogs* dialogs() const { return dialogs_; }

    // The Apply button and its shortcut: starts the flow and returns. Without photos, template
    // and rule it only tells the user what is missing; while a flow runs it does nothing.
    void applySelection(const std::optional<MetadataTemplate>& metadataTemplate,
                        const std::optional<RenameConvention>& convention, const QList<PhotoItem>& photos);

    // The confirmation dialog's rows: every photo with the name the batch will give it.
    static ApplyConfirmationRequest confirmationRequest(const RenameConvention& convention,
                                                        const QList<PhotoItem>& photos,
                                                        const MetadataTemplate& metadataTemplate,
                                                        MetadataMergeStrategy strategy,
                                                        const QDateTime& now);

    static inline const QString missingChoicesMessage =
        QStringLiteral("Select photos, a metadata template, and a naming convention first.");

private:
    QCoro::Task<void> confirmAndApply(MetadataMergeStrategy strategy, RenameConvention convention,
                                      QList<PhotoItem> photos, MetadataTemplate metadataTemplate);
    QCoro::Task<bool> confirm(RenameConvention convention, QList<PhotoItem> photos,
                              MetadataTemplate metadataTemplate);
    QCoro::Task<void> apply(MetadataMergeStrategy strategy, RenameConvention convention,
                            QList<PhotoItem> photos, MetadataTemplate metadataTemplate);
    QCoro::Task<void> showWarnings(QStringList warnings);
    void showMessage(const QString& text, int durationMs = 4000);

    BatchApplyService& batch_;
    PhotoBrowserController& photos_;
    LibraryCatalogController& catalog_;
    AppSettingsController& settings_;
    ApplyDialogs* dialogs_ = nullptr;
};
