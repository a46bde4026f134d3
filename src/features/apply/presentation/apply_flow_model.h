#pragma once

#include "features/apply/presentation/apply_flow_dialogs.h"
#include "features/apply/presentation/apply_preview_list_model.h"
#include "services/metadata_merge_strategy.h"
#include "utils/keyboard_shortcuts.h"
#include "models/metadata_template.h"
#include "models/photo_item.h"
#include "models/rename_convention.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class QKeyEvent;
class ServiceContainer;
struct AppSettingsState;

// The lower half of the main screen: the rename preview of the selected photos and the apply
// bar. Reads the selected photos from the photo browser and the template and rule (by the
// effective ids the screen binds) from the library catalogue.
class ApplyFlowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Inputs bound by the main screen.
    Q_PROPERTY(QString effectiveTemplateId READ effectiveTemplateId WRITE setEffectiveTemplateId NOTIFY inputsChanged)
    Q_PROPERTY(QString effectiveConventionId READ effectiveConventionId WRITE setEffectiveConventionId NOTIFY inputsChanged)
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY inputsChanged)
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY inputsChanged)
    // The main window, whose key presses are the shortcuts (the screen binds Window.window).
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY inputsChanged)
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
    Q_PROPERTY(QString moreFilesText READ moreFilesText NOTIFY viewChanged)
    Q_PROPERTY(ApplyPreviewListModel* previewRows READ previewRows CONSTANT)
    // Derived values of the apply bar.
    Q_PROPERTY(bool canApply READ canApply NOTIFY viewChanged)
    Q_PROPERTY(bool progressVisible READ isApplying NOTIFY applyStateChanged)
    Q_PROPERTY(bool progressIndeterminate READ progressIndeterminate NOTIFY applyStateChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY viewChanged)
    Q_PROPERTY(QString applyButtonText READ applyButtonText NOTIFY applyStateChanged)
    // What the confirmation and warnings dialogs show while open.
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage NOTIFY confirmationRequested)
    Q_PROPERTY(ApplyPreviewListModel* confirmationRows READ confirmationRows CONSTANT)
    Q_PROPERTY(QString warningsText READ warningsText NOTIFY warningsRequested)

public:
    explicit ApplyFlowModel(QObject* parent = nullptr);

    QString effectiveTemplateId() const { return effectiveTemplateId_; }
    void setEffectiveTemplateId(const QString& id);
    QString effectiveConventionId() const { return effectiveConventionId_; }
    void setEffectiveConventionId(const QString& id);
    bool isActive() const { return isActive_; }
    void setIsActive(bool active);
    bool compact() const { return compact_; }
    void setCompact(bool compact);
    QQuickWindow* window() const { return window_; }
    void setWindow(QQuickWindow* window);

    bool isApplying() const { return isApplying_; }
    double applyProgress() const { return applyProgress_; }
    QString applyProgressFile() const { return applyProgressFile_.value_or(QString()); }
    bool previewExpanded() const { return previewExpanded_; }
    Q_INVOKABLE void togglePreview();
    // The Apply button and its shortcut. Without photos, template and rule it only tells the
    // user what is missing.
    Q_INVOKABLE void applySelection();

    int selectedCount() const { return int(selectedPhotos_.size()); }
    QString previewSubtitle() const;
    QString previewToggleText() const;
    QString previewToggleIcon() const;
    // K: how many selected photos the open panel lists.
    int previewLimit() const { return compact_ ? 5 : 8; }
    // "+ N more file(s)" when more photos are selected than listed, else empty.
    QString moreFilesText() const;
    ApplyPreviewListModel* previewRows() { return &previewRows_; }

    bool canApply() const;
    bool progressIndeterminate() const { return isApplying_ && applyProgress_ <= 0; }
    QString statusText() const;
    QString applyButtonText() const;

    // What the last rebuild found in effect.
    const std::optional<MetadataTemplate>& effectiveTemplate() const { return template_; }
    const std::optional<RenameConvention>& effectiveConvention() const { return convention_; }
    const QList<PhotoItem>& selectedPhotos() const { return selectedPhotos_; }

    // The dialogs the flow waits for; the QML dialogs by default. Tests set their own.
    void setDialogs(ApplyFlowDialogs* dialogs);

    // Answers of the QML dialogs.
    Q_INVOKABLE void answerConfirmation(bool accepted, bool dontShowAgain);
    Q_INVOKABLE void closeWarnings();
    // "Copy all" of the warnings dialog.
    Q_INVOKABLE void copyWarnings();
    QString confirmationMessage() const { return confirmationMessage_; }
    ApplyPreviewListModel* confirmationRows() { return &confirmationRows_; }
    QString warningsText() const { return warningsText_; }

    // The window-wide key handler: true when the key press matched a shortcut (also while a
    // flow runs, when the shortcut does nothing). It sees only key presses of the main window,
    // and none while a modal window (a file dialog, say) is open.
    bool handleKeyEvent(const QKeyEvent& event);
    // The binding of every command: the stored one, or its default.
    static KeyboardShortcutMap effectiveShortcuts(const AppSettingsState& settings);

    static inline const QString missingChoicesMessage =
        QStringLiteral("Select photos, a metadata template, and a naming convention first.");

signals:
    // A started flow (confirmation, batch, messages) has ended.
    void flowFinished();
    // For the QML dialogs: open the confirmation / warnings dialog, and their answers.
    void confirmationRequested();
    void confirmationAnswered(bool accepted, bool dontShowAgain);
    void warningsRequested();
    void warningsClosed();
    void inputsChanged();
    void applyStateChanged();
    void previewExpandedChanged();
    void viewChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend std::unique_ptr<ApplyFlowDialogs> makeQmlDialogs(ApplyFlowModel* model);
    void openConfirmation(const ApplyConfirmationRequest& request);
    void openWarnings(const QString& text);
    void setApplyState(bool applying, double progress, std::optional<QString> file);
    void runShortcut(PhotoShortcutCommand command);
    QCoro::Task<void> confirmAndApply(MetadataMergeStrategy strategy, RenameConvention convention,
                                      QList<PhotoItem> photos, MetadataTemplate metadataTemplate);
    QCoro::Task<bool> showApplyConfirmationDialog(RenameConvention convention,
                                                  QList<PhotoItem> photos,
                                                  MetadataTemplate metadataTemplate);
    QCoro::Task<void> apply(MetadataMergeStrategy strategy, RenameConvention convention,
                            QList<PhotoItem> photos, MetadataTemplate metadataTemplate);
    QCoro::Task<void> showApplyWarningsDialog(QStringList warnings);

    // Re-derives the effective items, the selection and the preview rows.
    void rebuild();

    ServiceContainer& container_;
    QString effectiveTemplateId_;
    QString effectiveConventionId_;
    bool isActive_ = false;
    bool compact_ = false;
    QPointer<QQuickWindow> window_;
    bool isApplying_ = false;
    // From applySelection until flowFinished: the confirmation, the batch and its warnings.
    bool flowRunning_ = false;
    double applyProgress_ = 0;
    std::optional<QString> applyProgressFile_;
    bool previewExpanded_ = false;
    std::optional<MetadataTemplate> template_;
    std::optional<RenameConvention> convention_;
    QList<PhotoItem> selectedPhotos_;
    ApplyPreviewListModel previewRows_;
    ApplyPreviewListModel confirmationRows_;
    QString confirmationMessage_;
    QString warningsText_;
    bool warningsOpen_ = false;
    std::unique_ptr<ApplyFlowDialogs> qmlDialogs_;
    ApplyFlowDialogs* dialogs_ = nullptr;
};
