/*
 * Feeds the settings page from state that other objects hold and turns the page's actions into
 * tasks. Getters read that state at call time; only the picker and shortcut rows are kept here. A
 * state change of the settings or the catalogue runs rebuild, which refreshes those rows, emits
 * changed so that the bindings read again, and queues a check of the default ids. Setters do not
 * emit changed themselves: they hand a task to start, and the page learns of the new value through
 * the holder's stateChanged. The browser, template and rename holders are read only for the bug
 * report.
 */
#include "settings_screen_model.h"

#include "features/library/application/library_catalog_controller.h"
#include "features/rename/application/rename_library_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "features/templates/application/template_library_controller.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "platform/desktop_integration.h"
#include "services/external_links.h"
#include "state/detached_task.h"
#include "ui/transient_messages.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QSysInfo>
#include <QTimer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcSettingsScreen, "quillmar.settings.screen")

namespace {

// How long the two clipboard confirmations are shown, in milliseconds.
constexpr int messageMs = 4000;

// Row 0 is "None" with the empty id, so the catalogue item at position 0 lands on row 1, and so
// on. The star goes into the label alone; the id stays usable for lookups.
template <typename Item>
QList<SettingsChoiceRow> choiceRows(const QList<Item>& items)
{
    QList<SettingsChoiceRow> rows{{QString(), SettingsScreenModel::tr("None")}};
    for (const Item& item : items)
        rows.append({item.id, (item.isFavorite ? QStringLiteral("★ ") : QString()) + item.name});
    return rows;
}

// Holds the catalogue's ids only, without the empty "None" id that choiceRows puts in front.
template <typename Item>
QStringList idsOf(const QList<Item>& items)
{
    QStringList ids;
    for (const Item& item : items)
        ids.append(item.id);
    return ids;
}

// The position of a value in its enumeration's list of names (the order the pickers show).
template <typename Enum>
int positionOf(Enum value)
{
    const auto values = enumValues<Enum>();
    // A value missing from the list gives the list's size, one past the last valid position. With
    // replaceDescriptive third in the list the result is 2.
    return int(std::find(values.begin(), values.end(), value) - values.begin());
}

// An id that is present but empty comes out as an empty string, not as "(none)".
QString orNone(const std::optional<QString>& text)
{
    return text ? *text : QStringLiteral("(none)");
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The system's name as the bug report gives it: "windows" on Windows, the kernel's name elsewhere.
QString systemName()
{
    return QSysInfo::productType() == QLatin1String("windows") ? QStringLiteral("windows")
                                                                 : QSysInfo::kernelType();
}

} // namespace

SettingsScreenModel::SettingsScreenModel(AppSettingsController& settings, LibraryCatalogController& catalog,
                                         PhotoBrowserController& browser, TemplateLibraryController& templates,
                                         RenameLibraryController& conventions,
                                         std::shared_ptr<DesktopIntegration> desktop,
                                         TransientMessages& messages, QObject* parent)
    : QObject(parent), settings_(settings), catalog_(catalog), browser_(browser), templates_(templates),
      conventions_(conventions), desktop_(std::move(desktop)), messages_(messages)
{
    // Both sources share one slot because the pickers need the two together: the rows come from
    // the catalogue, the selected id from the settings.
    connect(&settings_, &StateNotifier::stateChanged, this, &SettingsScreenModel::rebuild);
    connect(&catalog_, &StateNotifier::stateChanged, this, &SettingsScreenModel::rebuild);
    // Fills the lists at once, since no signal may come if both holders already have their state.
    rebuild();
}

// Brings the three lists in line with the current state before telling the page. It also runs
// before the settings are loaded; shortcutFor then supplies default bindings, so the shortcut list
// has its full set of rows from the start.
void SettingsScreenModel::rebuild()
{
    const LibraryCatalogState& catalog = catalog_.state();
    templateChoices_.applyRows(choiceRows(catalog.templates));
    conventionChoices_.applyRows(choiceRows(catalog.conventions));

    const AppSettingsState& settings = settings_.state();
    QList<ShortcutRowData> rows;
    for (PhotoShortcutCommand command : photoShortcutCommands())
        rows.append({command, photoShortcutCommandLabel(command), settings.shortcutFor(command).displayLabel()});
    shortcuts_.applyRows(rows);

    // Must come after the rows are applied: the page answers by reading the default indexes again,
    // and those look the ids up in the new rows.
    emit changed();
    scheduleReconcile();
}

void SettingsScreenModel::scheduleReconcile()
{
    const LibraryCatalogState& catalog = catalog_.state();
    // Giving up here loses nothing, because the next state change of either holder comes through
    // rebuild and tries again. The flag folds several changes in one pass of the event loop into a
    // single check.
    if (!settings_.state().isLoaded || catalog.isLoading || catalog.errorMessage || reconcileScheduled_)
        return;
    reconcileScheduled_ = true;
    // After the current change has been shown, as the page's next frame would.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the early return below; otherwise one skipped check would block all later
        // ones.
        reconcileScheduled_ = false;
        // The state is read again because the catalogue may have begun a reload or failed since
        // the timer was set. Comparing against a half-read catalogue could drop ids that still
        // exist.
        const LibraryCatalogState& catalog = catalog_.state();
        if (!settings_.state().isLoaded || catalog.isLoading || catalog.errorMessage)
            return;
        start(settings_.reconcileDefaults(idsOf(catalog.templates), idsOf(catalog.conventions)));
    });
}

int SettingsScreenModel::defaultTemplateIndex() const
{
    // No default becomes the empty id, which matches "None" in row 0. An id the catalogue lacks
    // also shows as row 0, although the setting still holds it until the check has run.
    return templateChoices_.indexOfId(settings_.state().defaultTemplateId.value_or(QString()));
}

int SettingsScreenModel::defaultConventionIndex() const
{
    return conventionChoices_.indexOfId(settings_.state().defaultConventionId.value_or(QString()));
}

QStringList SettingsScreenModel::writeModeLabels()
{
    // In the order of the strategies' names: replaceAll, mergeOverwrite, replaceDescriptive.
    // Replacing says what it removes: a camera's own data goes with everything else.
    return {tr("Replace all metadata (removes date taken, camera and exposure data)"), tr("Merge & overwrite"),
            tr("Replace descriptive metadata, keep camera data and location")};
}

// The index counts in enumValues order, while writeModeLabels is written out by hand. A new or
// moved strategy needs the same change there, or the picker shows the wrong text for the value.
int SettingsScreenModel::writeModeIndex() const
{
    return positionOf(settings_.state().mergeStrategy);
}

QStringList SettingsScreenModel::themePresetLabels()
{
    // In the order of the presets' names.
    return {tr("System theme"), tr("Light theme"), tr("Dark theme"), tr("Navy blue theme"),
            tr("Charcoal gray theme")};
}

// Tied to the order of themePresetLabels in the same way as the write mode is to its labels.
int SettingsScreenModel::themePresetIndex() const
{
    return positionOf(settings_.state().themePreset);
}

bool SettingsScreenModel::showApplyConfirmation() const
{
    return settings_.state().showApplyConfirmation;
}

bool SettingsScreenModel::rawMetadataToSidecar() const
{
    return settings_.state().rawHandling.target == RawMetadataTarget::sidecar;
}

bool SettingsScreenModel::sidecarNamesKeepExtension() const
{
    return settings_.state().rawHandling.sidecarNaming == SidecarNaming::withExtension;
}

bool SettingsScreenModel::preserveOriginalFileName() const
{
    return settings_.state().rawHandling.preserveOriginalName;
}

bool SettingsScreenModel::showRawPairsSeparately() const
{
    return settings_.state().rawHandling.showPairsSeparately;
}

bool SettingsScreenModel::everyKeywordLevel() const
{
    return settings_.state().everyKeywordLevel;
}

bool SettingsScreenModel::showFullErrorDetails() const
{
    return settings_.state().showFullErrorDetails;
}

int SettingsScreenModel::historyBatchLimit() const
{
    return settings_.state().historyBatchLimit;
}

int SettingsScreenModel::historyCopyLimitGiB() const
{
    return settings_.state().historyCopyLimitGiB;
}

int SettingsScreenModel::minHistoryBatches()
{
    return AppSettingsState::minHistoryBatches;
}

int SettingsScreenModel::maxHistoryBatches()
{
    return AppSettingsState::maxHistoryBatches;
}

int SettingsScreenModel::minHistoryCopyGiB()
{
    return AppSettingsState::minHistoryCopyGiB;
}

int SettingsScreenModel::maxHistoryCopyGiB()
{
    return AppSettingsState::maxHistoryCopyGiB;
}

QStringList SettingsScreenModel::errorLog() const
{
    return settings_.state().errorLog;
}

QString SettingsScreenModel::errorLogTitle() const
{
    // The count picks the plural form from the translation as well as filling in %n.
    return tr("Last %n error(s)", nullptr, int(settings_.state().errorLog.size()));
}

void SettingsScreenModel::chooseDefaultTemplate(int row)
{
    // Row 0 passes on the empty id of "None", and so does a row out of range, by way of idAt.
    start(settings_.setDefaultTemplateId(templateChoices_.idAt(row)));
}

void SettingsScreenModel::chooseDefaultConvention(int row)
{
    start(settings_.setDefaultConventionId(conventionChoices_.idAt(row)));
}

void SettingsScreenModel::chooseWriteMode(int row)
{
    const auto values = enumValues<MetadataMergeStrategy>();
    // Unlike idAt, the list access below has no range check of its own, so a picker's -1 must stop
    // here and leaves the setting as it was.
    if (row >= 0 && row < int(values.size()))
        start(settings_.setMergeStrategy(values[row]));
}

void SettingsScreenModel::chooseThemePreset(int row)
{
    const auto values = enumValues<AppThemePreset>();
    if (row >= 0 && row < int(values.size()))
        start(settings_.setThemePreset(values[row]));
}

void SettingsScreenModel::setShowApplyConfirmation(bool value)
{
    start(settings_.setShowApplyConfirmation(value));
}

void SettingsScreenModel::setRawMetadataToSidecar(bool value)
{
    // The holder takes the RAW settings as one value, so the change is made on a copy of the
    // current one. Starting from a fresh RawHandling would reset the other fields. The other RAW
    // setters follow the same pattern.
    RawHandling handling = settings_.state().rawHandling;
    handling.target = value ? RawMetadataTarget::sidecar : RawMetadataTarget::rawFile;
    start(settings_.setRawHandling(handling));
}

void SettingsScreenModel::setSidecarNamesKeepExtension(bool value)
{
    RawHandling handling = settings_.state().rawHandling;
    handling.sidecarNaming = value ? SidecarNaming::withExtension : SidecarNaming::baseName;
    start(settings_.setRawHandling(handling));
}

void SettingsScreenModel::setEveryKeywordLevel(bool value)
{
    start(settings_.setEveryKeywordLevel(value));
}

void SettingsScreenModel::setPreserveOriginalFileName(bool value)
{
    RawHandling handling = settings_.state().rawHandling;
    handling.preserveOriginalName = value;
    start(settings_.setRawHandling(handling));
}

void SettingsScreenModel::setShowRawPairsSeparately(bool value)
{
    RawHandling handling = settings_.state().rawHandling;
    handling.showPairsSeparately = value;
    start(settings_.setRawHandling(handling));
}

void SettingsScreenModel::setShowFullErrorDetails(bool value)
{
    start(settings_.setShowFullErrorDetails(value));
}

void SettingsScreenModel::setHistoryBatchLimit(int batches)
{
    start(settings_.setHistoryBatchLimit(batches));
}

void SettingsScreenModel::setHistoryCopyLimitGiB(int gibibytes)
{
    start(settings_.setHistoryCopyLimitGiB(gibibytes));
}

void SettingsScreenModel::setShortcut(int command, ShortcutCapture* capture)
{
    // The number comes from the list's command role, which is the enum's own value, and is used
    // here as a position in photoShortcutCommands(). The enum's values must therefore run from 0
    // in the order of that list.
    const auto commands = photoShortcutCommands();
    // Without a captured binding there is nothing to store, so the call does nothing; this check
    // also guards the dereference below.
    if (!capture || !capture->binding() || command < 0 || command >= int(commands.size()))
        return;
    start(settings_.setKeyboardShortcut(commands[command], *capture->binding()));
}

void SettingsScreenModel::resetShortcuts()
{
    start(settings_.resetKeyboardShortcuts());
}

void SettingsScreenModel::copyErrorLog()
{
    const QStringList log = settings_.state().errorLog;
    desktop_->setClipboardText(log.isEmpty() ? QStringLiteral("No errors logged.") : log.join('\n'));
    // tr() wants a char pointer, while the constant is a QString, hence the detour through UTF-8.
    // The temporary bytes live until the end of the statement, long enough for the lookup.
    // QT_TR_NOOP at the constant is what makes the text known to the translation tools, as they
    // cannot see it here.
    messages_.showText(tr(errorLogCopiedMessage.toUtf8().constData()), messageMs);
}

void SettingsScreenModel::clearErrorLog()
{
    start(settings_.clearErrorLog());
}

// Puts the report together from the live state of five holders without changing any of them. The
// labels are plain literals rather than tr() texts, so they stay in English whatever language the
// page uses.
QString SettingsScreenModel::bugReportDetails() const
{
    const AppSettingsState& settings = settings_.state();
    const LibraryCatalogState& catalog = catalog_.state();
    QStringList lines{
        QStringLiteral("Quillmar Metadata bug report"),
        QStringLiteral("Version: ") + version,
        QStringLiteral("Platform: ") + systemName() + ' ' + QSysInfo::prettyProductName(),
        QStringLiteral("Executable: ") + QCoreApplication::applicationFilePath(),
        QStringLiteral("Settings loaded: ") + yesNo(settings.isLoaded),
        QStringLiteral("Theme preset: ") + enumName(settings.themePreset),
        QStringLiteral("Merge strategy: ") + enumName(settings.mergeStrategy),
        QStringLiteral("Apply confirmation: ") + yesNo(settings.showApplyConfirmation),
        QStringLiteral("Show full errors: ") + yesNo(settings.showFullErrorDetails),
        QStringLiteral("Default template ID: ") + orNone(settings.defaultTemplateId),
        QStringLiteral("Default naming convention ID: ") + orNone(settings.defaultConventionId),
        QStringLiteral("Template count: ") + QString::number(catalog.templates.size()),
        QStringLiteral("Naming convention count: ") + QString::number(catalog.conventions.size()),
        QStringLiteral("Catalog error: ") + orNone(catalog.errorMessage),
        QStringLiteral("Photo browser error: ") + orNone(browser_.state().errorMessage),
        QStringLiteral("Template library error: ") + orNone(templates_.state().errorMessage),
        QStringLiteral("Rename library error: ") + orNone(conventions_.state().errorMessage),
        QStringLiteral("Recent errors:"),
    };
    if (settings.errorLog.isEmpty())
        lines.append(QStringLiteral("(none)"));
    else
        lines.append(settings.errorLog);
    // The error log was appended entry by entry, so each entry starts on a line of its own below
    // "Recent errors:".
    return lines.join('\n');
}

void SettingsScreenModel::copyBugReportDetails()
{
    desktop_->setClipboardText(bugReportDetails());
    messages_.showText(tr(bugReportCopiedMessage.toUtf8().constData()), messageMs);
}

void SettingsScreenModel::openUpdates()
{
    openLink(web_pages::updates);
}

void SettingsScreenModel::openIssueTracker()
{
    openLink(web_pages::issueTracker);
}

void SettingsScreenModel::openSponsorship()
{
    openLink(web_pages::sponsorship);
}

void SettingsScreenModel::openLink(const QString& url)
{
    // The callback may run after this call has returned, so it holds a QPointer, which turns null
    // when the message object is destroyed, instead of a plain reference.
    QPointer<TransientMessages> messages(&messages_);
    start(openExternalUrl(*desktop_, this, url, [messages](const QString& text, int durationMs) {
        if (messages)
            messages->showText(text, durationMs);
    }));
}

// The common way out for changes and links: it takes the task over and returns without waiting for
// its end, so callers cannot rely on the new state being in place afterwards.
void SettingsScreenModel::start(QCoro::Task<void> task)
{
    // A setting that cannot be stored keeps its new value for this run; the user is told.
    QPointer<TransientMessages> messages(&messages_);
    startDetached(std::move(task), lcSettingsScreen(), this, [messages](const QString& failure) {
        if (messages)
            messages->showText(failure);
    });
}
