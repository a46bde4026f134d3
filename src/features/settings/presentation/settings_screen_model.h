#pragma once

#include "features/settings/presentation/settings_list_models.h"
#include "features/settings/presentation/shortcut_capture.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AppSettingsController;
class LibraryCatalogController;
class PhotoBrowserController;
class TemplateLibraryController;
class RenameLibraryController;
class DesktopIntegration;
class TransientMessages;

// The Settings page: every control bound to the settings holder, the default pickers fed by the
// library catalogue, the shortcut list, the error log and the support actions. Every change goes
// straight to the holder; a change that cannot be stored is shown as a message.
class SettingsScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the shell with the holders it reads")

    // Workflow & Appearance.
    Q_PROPERTY(SettingsChoiceListModel* templateChoices READ templateChoices CONSTANT)
    Q_PROPERTY(SettingsChoiceListModel* conventionChoices READ conventionChoices CONSTANT)
    Q_PROPERTY(int defaultTemplateIndex READ defaultTemplateIndex NOTIFY changed)
    Q_PROPERTY(int defaultConventionIndex READ defaultConventionIndex NOTIFY changed)
    Q_PROPERTY(QStringList writeModeLabels READ writeModeLabels CONSTANT)
    Q_PROPERTY(int writeModeIndex READ writeModeIndex NOTIFY changed)
    Q_PROPERTY(QStringList themePresetLabels READ themePresetLabels CONSTANT)
    Q_PROPERTY(int themePresetIndex READ themePresetIndex NOTIFY changed)

    // Keyboard shortcuts.
    Q_PROPERTY(ShortcutListModel* shortcuts READ shortcuts CONSTANT)

    // Safety & errors.
    Q_PROPERTY(bool showApplyConfirmation READ showApplyConfirmation NOTIFY changed)
    // RAW files: metadata to an XMP sidecar (else into the RAW), sidecars named NAME.EXT.xmp (else
    // NAME.xmp), the camera's file name kept on a unit's first rename.
    Q_PROPERTY(bool rawMetadataToSidecar READ rawMetadataToSidecar NOTIFY changed)
    Q_PROPERTY(bool sidecarNamesKeepExtension READ sidecarNamesKeepExtension NOTIFY changed)
    Q_PROPERTY(bool preserveOriginalFileName READ preserveOriginalFileName NOTIFY changed)
    Q_PROPERTY(bool showFullErrorDetails READ showFullErrorDetails NOTIFY changed)
    Q_PROPERTY(QStringList errorLog READ errorLog NOTIFY changed)
    Q_PROPERTY(QString errorLogTitle READ errorLogTitle NOTIFY changed)
    Q_PROPERTY(bool hasErrors READ hasErrors NOTIFY changed)

    // Batch history.
    Q_PROPERTY(int historyBatchLimit READ historyBatchLimit NOTIFY changed)
    Q_PROPERTY(int historyCopyLimitGiB READ historyCopyLimitGiB NOTIFY changed)
    Q_PROPERTY(int minHistoryBatches READ minHistoryBatches CONSTANT)
    Q_PROPERTY(int maxHistoryBatches READ maxHistoryBatches CONSTANT)
    Q_PROPERTY(int minHistoryCopyGiB READ minHistoryCopyGiB CONSTANT)
    Q_PROPERTY(int maxHistoryCopyGiB READ maxHistoryCopyGiB CONSTANT)

    // Support.
    Q_PROPERTY(QString appTitle READ appTitle CONSTANT)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)

public:
    static inline const QString version = QStringLiteral("2.0");
    static inline const QString errorLogCopiedMessage = QStringLiteral(QT_TR_NOOP("Error log copied to clipboard."));
    static inline const QString bugReportCopiedMessage = QStringLiteral(QT_TR_NOOP("Bug report details copied to clipboard."));

    SettingsScreenModel(AppSettingsController& settings, LibraryCatalogController& catalog,
                        PhotoBrowserController& browser, TemplateLibraryController& templates,
                        RenameLibraryController& conventions, std::shared_ptr<DesktopIntegration> desktop,
                        TransientMessages& messages, QObject* parent = nullptr);

    SettingsChoiceListModel* templateChoices() { return &templateChoices_; }
    SettingsChoiceListModel* conventionChoices() { return &conventionChoices_; }
    int defaultTemplateIndex() const;
    int defaultConventionIndex() const;
    static QStringList writeModeLabels();
    int writeModeIndex() const;
    static QStringList themePresetLabels();
    int themePresetIndex() const;
    ShortcutListModel* shortcuts() { return &shortcuts_; }
    bool showApplyConfirmation() const;
    bool rawMetadataToSidecar() const;
    bool sidecarNamesKeepExtension() const;
    bool preserveOriginalFileName() const;
    bool showFullErrorDetails() const;
    QStringList errorLog() const;
    QString errorLogTitle() const;
    bool hasErrors() const { return !errorLog().isEmpty(); }
    int historyBatchLimit() const;
    int historyCopyLimitGiB() const;
    static int minHistoryBatches();
    static int maxHistoryBatches();
    static int minHistoryCopyGiB();
    static int maxHistoryCopyGiB();
    static QString appTitle() { return QStringLiteral("Quillmar Metadata"); }
    static QString versionText() { return tr("Version %1").arg(version); }

    // The controls' operations; each starts its change and returns at once.
    Q_INVOKABLE void chooseDefaultTemplate(int row);
    Q_INVOKABLE void chooseDefaultConvention(int row);
    Q_INVOKABLE void chooseWriteMode(int row);
    Q_INVOKABLE void chooseThemePreset(int row);
    Q_INVOKABLE void setShowApplyConfirmation(bool value);
    Q_INVOKABLE void setRawMetadataToSidecar(bool value);
    Q_INVOKABLE void setSidecarNamesKeepExtension(bool value);
    Q_INVOKABLE void setPreserveOriginalFileName(bool value);
    Q_INVOKABLE void setShowFullErrorDetails(bool value);
    Q_INVOKABLE void setHistoryBatchLimit(int batches);
    Q_INVOKABLE void setHistoryCopyLimitGiB(int gibibytes);
    // Binds the command (a ShortcutListModel command) to what the capture took.
    Q_INVOKABLE void setShortcut(int command, ShortcutCapture* capture);
    Q_INVOKABLE void resetShortcuts();
    Q_INVOKABLE void copyErrorLog();
    Q_INVOKABLE void clearErrorLog();
    Q_INVOKABLE void copyBugReportDetails();
    Q_INVOKABLE void openUpdates();
    Q_INVOKABLE void openIssueTracker();
    Q_INVOKABLE void openSponsorship();

    // The text "Copy Bug Details" puts on the clipboard.
    QString bugReportDetails() const;

signals:
    void changed();

private:
    void rebuild();
    // Drops default ids the catalogue no longer has, once both are loaded and the catalogue is
    // sound (a failing library read must not wipe the user's defaults).
    void scheduleReconcile();
    void start(QCoro::Task<void> task);
    void openLink(const QString& url);

    AppSettingsController& settings_;
    LibraryCatalogController& catalog_;
    PhotoBrowserController& browser_;
    TemplateLibraryController& templates_;
    RenameLibraryController& conventions_;
    std::shared_ptr<DesktopIntegration> desktop_;
    TransientMessages& messages_;
    SettingsChoiceListModel templateChoices_;
    SettingsChoiceListModel conventionChoices_;
    ShortcutListModel shortcuts_;
    bool reconcileScheduled_ = false;
};
