#pragma once

#include "features/apply/application/apply_controller.h"
#include "features/apply/presentation/apply_preview_list_model.h"
#include "features/apply/presentation/apply_qml_dialogs.h"
#include "features/apply/presentation/batch_history_model.h"
#include "models/metadata_template.h"
#include "models/photo_item.h"
#include "models/rename_convention.h"

#include <QObject>
#include <QTimer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <memory>
#include <optional>

class AppSettingsController;
class LibraryCatalogController;
class PhotoBrowserController;
class DesktopIntegration;
class TransientMessages;
class WorkflowSelectionController;
class BatchHistoryController;

// The lower half of the main screen: the rename preview of the selected photos and the apply
// bar. Reads the selected photos from the photo browser, the template and rule (by the
// effective ids the screen binds) from the library catalogue, and the flow from the apply
// controller, which runs it.
class ApplyFlowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the shell with the holders it reads")
    // The template and rule in effect, as the workflow selection holds them.
    Q_PROPERTY(QString effectiveTemplateId READ effectiveTemplateId NOTIFY inputsChanged)
    Q_PROPERTY(QString effectiveConventionId READ effectiveConventionId NOTIFY inputsChanged)
    // Input bound by the main screen.
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY inputsChanged)
    // Flow state.
    Q_PROPERTY(bool isApplying READ isApplying NOTIFY applyStateChanged)
    Q_PROPERTY(double applyProgress READ applyProgress NOTIFY applyStateChanged)
    Q_PROPERTY(QString applyProgressFile READ applyProgressFile NOTIFY applyStateChanged)
    Q_PROPERTY(bool previewExpanded READ previewExpanded NOTIFY previewExpandedChanged)
    // Derived values of the rename preview panel.
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY viewChanged)
    Q_PROPERTY(QString previewSubtitle READ previewSubtitle NOTIFY viewChanged)
    Q_PROPERTY(QString previewToggleText READ previewToggleText NOTIFY previewExpandedChanged)
    Q_PROPERTY(QString previewToggleIcon READ previewToggleIcon NOTIFY previewExpandedChanged)
    Q_PROPERTY(int previewLimit READ previewLimit NOTIFY inputsChanged)
    Q_PROPERTY(double previewListMaxHeight READ previewListMaxHeight NOTIFY inputsChanged)
    Q_PROPERTY(QString moreFilesText READ moreFilesText NOTIFY viewChanged)
    // A counter of the rule that outgrows its width for this selection; empty when all fit.
    Q_PROPERTY(QString counterWarning READ counterWarning NOTIFY viewChanged)
    Q_PROPERTY(ApplyPreviewListModel* previewRows READ previewRows CONSTANT)
    // The names of the current selection are being worked out (they look at the files, away
    // from the window's thread); the rows shown are those of the last plan until then.
    Q_PROPERTY(bool previewPending READ previewPending NOTIFY viewChanged)
    // Derived values of the apply bar.
    Q_PROPERTY(bool canApply READ canApply NOTIFY viewChanged)
    Q_PROPERTY(bool progressVisible READ progressVisible NOTIFY applyStateChanged)
    Q_PROPERTY(bool progressIndeterminate READ progressIndeterminate NOTIFY applyStateChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY viewChanged)
    // "3 of 12" while a batch runs, beside the file name; empty otherwise.
    Q_PROPERTY(QString progressCountText READ progressCountText NOTIFY applyStateChanged)
    // The summary of the last batch or undo, kept in the bar after its message has gone.
    Q_PROPERTY(QString lastOutcomeText READ lastOutcomeText NOTIFY applyStateChanged)
    // Metadata is being read: the bar counts the photos ("Reading metadata 1,234 of 2,000").
    Q_PROPERTY(bool isReadingMetadata READ isReadingMetadata NOTIFY applyStateChanged)
    Q_PROPERTY(QString applyButtonText READ applyButtonText NOTIFY applyStateChanged)
    // The running batch's Cancel (and Esc): shown while a batch runs, off once pressed.
    Q_PROPERTY(bool cancelVisible READ cancelVisible NOTIFY applyStateChanged)
    Q_PROPERTY(bool canCancel READ canCancel NOTIFY applyStateChanged)
    // "Undo last batch": shown while the last batch's log can be undone, usable between flows.
    Q_PROPERTY(bool undoVisible READ undoVisible NOTIFY undoStateChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY undoStateChanged)
    // The confirmation and warnings dialogs' side of the flow.
    Q_PROPERTY(ApplyQmlDialogs* dialogs READ qmlDialogs CONSTANT)
    // The History of batches and the answer to an interrupted one.
    Q_PROPERTY(BatchHistoryModel* history READ history CONSTANT)

public:
    // What the flow reads and runs through.
    struct Sources {
        ApplyController& controller;
        PhotoBrowserController& photos;
        LibraryCatalogController& catalog;
        AppSettingsController& settings;
        WorkflowSelectionController& selection;
        BatchHistoryController& history;
        std::shared_ptr<DesktopIntegration> desktop;
    };
    ApplyFlowModel(Sources sources, TransientMessages& messages, QObject* parent = nullptr);
    ~ApplyFlowModel() override;

    QString effectiveTemplateId() const;
    QString effectiveConventionId() const;
    bool compact() const { return compact_; }
    void setCompact(bool compact);

    bool isApplying() const;
    bool isReadingMetadata() const;
    bool progressVisible() const { return isApplying() || isReadingMetadata(); }
    // The bar's value: the batch's, else the reading's.
    double applyProgress() const;
    QString lastOutcomeText() const;
    QString applyProgressFile() const;
    bool previewExpanded() const { return previewExpanded_; }
    Q_INVOKABLE void togglePreview();
    // The Apply button (and the apply shortcut, through the controller). Without photos,
    // template and rule it only tells the user what is missing.
    Q_INVOKABLE void applySelection();

    Q_INVOKABLE void cancelBatch();
    Q_INVOKABLE void undoLastBatch();

    int selectedCount() const { return int(selectedPhotos_.size()); }
    QString previewSubtitle() const;
    QString previewToggleText() const;
    QString previewToggleIcon() const;
    // K: how many selected photos the open panel lists.
    int previewLimit() const { return compact_ ? 5 : 8; }
    // The open panel's list grows up to this height, then scrolls.
    double previewListMaxHeight() const { return compact_ ? 150 : 220; }
    // "+ N more file(s)" when more photos are selected than listed, else empty.
    QString moreFilesText() const;
    QString counterWarning() const { return counterWarning_; }
    ApplyPreviewListModel* previewRows() { return &previewRows_; }
    bool previewPending() const { return previewPending_; }

    bool canApply() const;
    bool progressIndeterminate() const { return progressVisible() && applyProgress() <= 0; }
    QString statusText() const;
    QString progressCountText() const;
    QString applyButtonText() const;
    bool cancelVisible() const;
    bool canCancel() const;
    bool undoVisible() const;
    bool canUndo() const;
    ApplyQmlDialogs* qmlDialogs() { return &qmlDialogs_; }
    BatchHistoryModel* history() { return &history_; }

    // What the last rebuild found in effect.
    const std::optional<MetadataTemplate>& effectiveTemplate() const { return template_; }
    const std::optional<RenameConvention>& effectiveConvention() const { return convention_; }
    const QList<PhotoItem>& selectedPhotos() const { return selectedPhotos_; }

    // The dialogs the flow waits for; the QML dialogs by default (nullptr). Tests set their own.
    void setDialogs(ApplyDialogs* dialogs);

signals:
    // A started flow (confirmation, batch, messages) has ended.
    void flowFinished();
    void inputsChanged();
    void applyStateChanged();
    void undoStateChanged();
    void previewExpandedChanged();
    void viewChanged();

private:
    void onApplyStateChanged();
    void onPhotosChanged();
    // Re-derives the effective items, then plans the preview when what it is made from changed.
    void rebuild();
    void planPreview();

    // What the preview's names are made from: a plan is made again only when one of these changes.
    struct PlanInputs {
        QList<PhotoItem> photos;  // the listed photos, with their metadata
        std::optional<TextMap> fields;
        std::optional<QString> pattern;
        int strategy = 0;
        RawHandling rawHandling; // which sidecar a RAW's unit gains
        // The counter's warning: all selected photos when the rule's counters have a scope
        // (each photo's day and folder count), else only how many there are.
        QList<PhotoItem> counted;
        qsizetype selectedCount = 0;
        bool operator==(const PlanInputs&) const = default;
    };

    ApplyController& controller_;
    PhotoBrowserController& photos_;
    LibraryCatalogController& catalog_;
    AppSettingsController& settings_;
    WorkflowSelectionController& selection_;
    ApplyQmlDialogs qmlDialogs_;
    bool compact_ = false;
    bool previewExpanded_ = false;
    ApplyState lastState_;
    std::optional<MetadataTemplate> template_;
    std::optional<RenameConvention> convention_;
    QList<PhotoItem> selectedPhotos_;
    // The browser's list the selection was last taken from.
    QList<PhotoItem> seenPhotos_;
    // The reading progress last shown: loaded of total.
    std::pair<int, int> seenLoad_{0, 0};
    std::optional<PlanInputs> plannedInputs_;
    // Counts plans started: a plan's rows are shown only if no later plan was started.
    quint64 planGeneration_ = 0;
    // The newest plan, as the planning threads see it: a plan overtaken before it starts is skipped.
    std::shared_ptr<std::atomic<quint64>> latestPlan_ = std::make_shared<std::atomic<quint64>>(0);
    // One plan at a time: inputs that change while one runs (thousands of photos read a group at a
    // time) are planned again once it ends, a little later while photos are still being read.
    bool planning_ = false;
    bool planAgain_ = false;
    QTimer planLater_;
    bool previewPending_ = false;
    QString counterWarning_;
    ApplyPreviewListModel previewRows_;
    BatchHistoryModel history_;
};
