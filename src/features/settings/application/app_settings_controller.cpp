/*
 * Keeps the settings state and the preferences store in step, with one key for each stored
 * setting. load() reads the keys into locals, replaces missing or unknown values with defaults,
 * limits the numbers and publishes the result as a single state. Each setter works the other way:
 * it publishes a changed copy of the state, then waits for the store to write or remove the key.
 * The two directions must agree on key, kind of value and text, or a setting will not survive a
 * restart. Error messages take the same path, through a list cut to a fixed length.
 */
#include "features/settings/application/app_settings_controller.h"

#include "state/detached_task.h"
#include "utils/errors.h"

#include <QDebug>

#include <algorithm>

Q_LOGGING_CATEGORY(lcSettings, "quillmar.settings")

namespace {

namespace keys {
// These strings are the names under which values already lie in users' preferences. If one
// changes, the old value is no longer found and load() falls back to the default.
const QString themeMode = QStringLiteral("settings.theme_mode");
const QString colorTheme = QStringLiteral("settings.color_theme");
const QString themePreset = QStringLiteral("settings.theme_preset");
const QString mergeStrategy = QStringLiteral("settings.merge_strategy");
const QString photoViewMode = QStringLiteral("settings.photo_view_mode");
const QString photoGridSize = QStringLiteral("settings.photo_grid_size");
const QString defaultTemplateId = QStringLiteral("settings.default_template_id");
const QString defaultConventionId = QStringLiteral("settings.default_convention_id");
const QString showApplyConfirmation = QStringLiteral("settings.show_apply_confirmation");
const QString showFullErrorDetails = QStringLiteral("settings.show_full_error_details");
const QString errorLog = QStringLiteral("settings.error_log");
const QString historyBatchLimit = QStringLiteral("settings.history_batch_limit");
const QString historyCopyLimitGiB = QStringLiteral("settings.history_copy_limit_gib");
const QString rawMetadataTarget = QStringLiteral("settings.raw_metadata_target");
const QString sidecarNaming = QStringLiteral("settings.sidecar_naming");
const QString preserveOriginalFileName = QStringLiteral("settings.preserve_original_file_name");
const QString showRawPairsSeparately = QStringLiteral("settings.show_raw_pairs_separately");
const QString everyKeywordLevel = QStringLiteral("settings.every_keyword_level");

QString shortcut(PhotoShortcutCommand command)
{
    // Each command has its own key ending in the command's enum name, so renaming a command in its
    // name table loses the user's binding for it.
    return QStringLiteral("settings.shortcut.") + enumName(command);
}
} // namespace keys

// Without a stored preset, the earlier colour and light/dark settings choose it.
AppThemePreset presetFrom(const std::optional<QString>& stored, AppColorTheme colorTheme, ThemeMode themeMode)
{
    // A stored preset that names a known value wins over both older settings. Otherwise colour is
    // tested before light/dark: navy with dark gives navyBlue, while defaultBlue with dark gives
    // dark.
    if (const auto preset = enumFromName<AppThemePreset>(stored))
        return *preset;
    if (colorTheme == AppColorTheme::navy)
        return AppThemePreset::navyBlue;
    if (colorTheme == AppColorTheme::charcoal)
        return AppThemePreset::charcoalGray;
    if (themeMode == ThemeMode::light)
        return AppThemePreset::light;
    if (themeMode == ThemeMode::dark)
        return AppThemePreset::dark;
    return AppThemePreset::system;
}

int clampedBatches(double batches)
{
    // The limits are applied while the value is still a double, because converting a double
    // outside int's range is undefined. The conversion then drops a fraction: 12.7 within the
    // limits becomes 12.
    return int(std::clamp(batches, double(AppSettingsState::minHistoryBatches),
                          double(AppSettingsState::maxHistoryBatches)));
}

int clampedCopyGiB(double gibibytes)
{
    return int(std::clamp(gibibytes, double(AppSettingsState::minHistoryCopyGiB),
                          double(AppSettingsState::maxHistoryCopyGiB)));
}

QStringList newestFirst(QStringList entries, const QStringList& older)
{
    // The new entries stand in front, so the cut removes the oldest. With 3 new and 19 older
    // entries there are 22, and the last 2 go; with 25 new ones, the first 20 stay and no older
    // entry does.
    entries += older;
    return entries.mid(0, AppSettingsController::errorLogLimit);
}

} // namespace

// The members are initialized before the body calls load(), which uses store_.
AppSettingsController::AppSettingsController(std::shared_ptr<PreferencesStore> store, LocalClock clock)
    : StateHolder(AppSettingsState{}), store_(std::move(store)), clock_(std::move(clock))
{
    // A load that fails leaves the defaults in place; the failure is logged.
    startDetached(load(), lcSettings(), this, {}, QStringLiteral("Failed to load settings"));
}

double AppSettingsController::normalizeGridSize(std::optional<double> value)
{
    if (!value)
        return photo_grid::defaultSize;
    return std::clamp(*value, photo_grid::minSize, photo_grid::maxSize);
}

QCoro::Task<void> AppSettingsController::load()
{
    // This is the only wait in load(). Everything after it runs through without suspending, so no
    // setter on the same thread can run between the reads and the new state.
    co_await store_->open();
    const auto themeModeText = store_->readText(keys::themeMode);
    const auto colorThemeText = store_->readText(keys::colorTheme);
    const auto themePresetText = store_->readText(keys::themePreset);
    const auto mergeStrategyText = store_->readText(keys::mergeStrategy);
    const auto photoViewModeText = store_->readText(keys::photoViewMode);
    const auto photoGridSize = store_->readDouble(keys::photoGridSize);
    const auto defaultTemplateId = store_->readText(keys::defaultTemplateId);
    const auto defaultConventionId = store_->readText(keys::defaultConventionId);
    const auto showApplyConfirmation = store_->readBool(keys::showApplyConfirmation);
    const auto showFullErrorDetails = store_->readBool(keys::showFullErrorDetails);
    const auto errorLog = store_->readTextList(keys::errorLog);
    const auto historyBatchLimit = store_->readDouble(keys::historyBatchLimit);
    const auto historyCopyLimitGiB = store_->readDouble(keys::historyCopyLimitGiB);
    const auto rawTargetText = store_->readText(keys::rawMetadataTarget);
    const auto sidecarNamingText = store_->readText(keys::sidecarNaming);
    const auto preserveOriginalFileName = store_->readBool(keys::preserveOriginalFileName);
    const auto showRawPairsSeparately = store_->readBool(keys::showRawPairsSeparately);
    const auto everyKeywordLevel = store_->readBool(keys::everyKeywordLevel);

    // The map gets an entry for every command: an absent text, or one that does not parse as a
    // binding, gives that command's default.
    KeyboardShortcutMap shortcuts;
    for (const auto command : photoShortcutCommands()) {
        shortcuts[command] = KeyboardShortcutBinding::tryParse(store_->readText(keys::shortcut(command)))
                                 .value_or(defaultShortcutBinding(command));
    }

    // Built only after all reads are done, so a read that throws cannot leave a half-filled state
    // behind.
    AppSettingsState loaded;
    loaded.themeMode = enumFromName<ThemeMode>(themeModeText).value_or(ThemeMode::system);
    loaded.colorTheme = enumFromName<AppColorTheme>(colorThemeText).value_or(AppColorTheme::defaultBlue);
    // Needs colorTheme and themeMode from the two lines above, so it must stay below them.
    loaded.themePreset = presetFrom(themePresetText, loaded.colorTheme, loaded.themeMode);
    loaded.mergeStrategy =
        enumFromName<MetadataMergeStrategy>(mergeStrategyText).value_or(MetadataMergeStrategy::mergeOverwrite);
    loaded.photoViewMode = enumFromName<PhotoViewMode>(photoViewModeText).value_or(PhotoViewMode::grid);
    loaded.photoGridSize = normalizeGridSize(photoGridSize);
    loaded.showApplyConfirmation = showApplyConfirmation.value_or(true);
    loaded.showFullErrorDetails = showFullErrorDetails.value_or(false);
    loaded.errorLog = errorLog.value_or(QStringList{});
    // The fallback comes from a fresh AppSettingsState, which keeps the default in one place. The
    // stored number is limited too, as it may lie outside the current limits.
    loaded.historyBatchLimit = clampedBatches(historyBatchLimit.value_or(AppSettingsState{}.historyBatchLimit));
    loaded.historyCopyLimitGiB = clampedCopyGiB(historyCopyLimitGiB.value_or(AppSettingsState{}.historyCopyLimitGiB));
    // Only the exact text "raw_file" chooses the raw file; an absent or unknown text means
    // sidecar. The naming below follows the same rule with "with_extension".
    loaded.rawHandling.target = rawTargetText == QLatin1String("raw_file") ? RawMetadataTarget::rawFile
                                                                           : RawMetadataTarget::sidecar;
    loaded.rawHandling.sidecarNaming = sidecarNamingText == QLatin1String("with_extension")
                                           ? SidecarNaming::withExtension
                                           : SidecarNaming::baseName;
    loaded.rawHandling.preserveOriginalName = preserveOriginalFileName.value_or(true);
    loaded.rawHandling.showPairsSeparately = showRawPairsSeparately.value_or(false);
    loaded.everyKeywordLevel = everyKeywordLevel.value_or(false);
    loaded.keyboardShortcuts = std::move(shortcuts);
    loaded.defaultTemplateId = defaultTemplateId;
    loaded.defaultConventionId = defaultConventionId;
    // Set together with the values, so whoever sees isLoaded also sees the loaded settings. Until
    // then the state holds the defaults.
    loaded.isLoaded = true;
    setState(std::move(loaded));
}

QCoro::Task<void> AppSettingsController::setThemePreset(AppThemePreset preset)
{
    // copyWith changes only the fields named here. The new value is visible before the write
    // finishes, and it stays in the state if the write throws; the exception goes to whoever
    // awaits the task. The other setters follow this pattern.
    setState(state().copyWith({.themePreset = preset}));
    co_await store_->writeText(keys::themePreset, enumName(preset));
}

QCoro::Task<void> AppSettingsController::setMergeStrategy(MetadataMergeStrategy strategy)
{
    setState(state().copyWith({.mergeStrategy = strategy}));
    co_await store_->writeText(keys::mergeStrategy, enumName(strategy));
}

QCoro::Task<void> AppSettingsController::setPhotoViewMode(PhotoViewMode mode)
{
    setState(state().copyWith({.photoViewMode = mode}));
    co_await store_->writeText(keys::photoViewMode, enumName(mode));
}

QCoro::Task<void> AppSettingsController::setPhotoGridSize(double size)
{
    // The state and the store get the same limited size, so a size of 400 is both shown and saved
    // as 360.
    const double normalized = normalizeGridSize(size);
    setState(state().copyWith({.photoGridSize = normalized}));
    co_await store_->writeDouble(keys::photoGridSize, normalized);
}

QCoro::Task<void> AppSettingsController::setHistoryBatchLimit(int batches)
{
    const int clamped = clampedBatches(batches);
    setState(state().copyWith({.historyBatchLimit = clamped}));
    // Written as a double because load() reads this key with readDouble(); the same holds for the
    // copy limit.
    co_await store_->writeDouble(keys::historyBatchLimit, clamped);
}

QCoro::Task<void> AppSettingsController::setHistoryCopyLimitGiB(int gibibytes)
{
    const int clamped = clampedCopyGiB(gibibytes);
    setState(state().copyWith({.historyCopyLimitGiB = clamped}));
    co_await store_->writeDouble(keys::historyCopyLimitGiB, clamped);
}

QCoro::Task<void> AppSettingsController::setRawHandling(RawHandling handling)
{
    setState(state().copyWith({.rawHandling = handling}));
    // The texts here must match the ones load() compares with. The four keys are written one after
    // another, so a write that throws leaves the later keys with their old values.
    co_await store_->writeText(keys::rawMetadataTarget, handling.target == RawMetadataTarget::rawFile
                                                            ? QStringLiteral("raw_file")
                                                            : QStringLiteral("sidecar"));
    co_await store_->writeText(keys::sidecarNaming, handling.sidecarNaming == SidecarNaming::withExtension
                                                        ? QStringLiteral("with_extension")
                                                        : QStringLiteral("base_name"));
    co_await store_->writeBool(keys::preserveOriginalFileName, handling.preserveOriginalName);
    co_await store_->writeBool(keys::showRawPairsSeparately, handling.showPairsSeparately);
}

QCoro::Task<void> AppSettingsController::setEveryKeywordLevel(bool value)
{
    setState(state().copyWith({.everyKeywordLevel = value}));
    co_await store_->writeBool(keys::everyKeywordLevel, value);
}

QCoro::Task<void> AppSettingsController::setShowApplyConfirmation(bool value)
{
    setState(state().copyWith({.showApplyConfirmation = value}));
    co_await store_->writeBool(keys::showApplyConfirmation, value);
}

QCoro::Task<void> AppSettingsController::setShowFullErrorDetails(bool value)
{
    setState(state().copyWith({.showFullErrorDetails = value}));
    co_await store_->writeBool(keys::showFullErrorDetails, value);
}

// The store needs no opening before a change (a change replaces a file it cannot read), so the
// default-id setters change the state at once like the others.
QCoro::Task<void> AppSettingsController::setDefaultTemplateId(std::optional<QString> id)
{
    // An empty id counts as none and is never stored.
    if (id && !id->isEmpty()) {
        setState(state().copyWith({.defaultTemplateId = *id}));
        co_await store_->writeText(keys::defaultTemplateId, *id);
    } else {
        // A field left out of copyWith means "unchanged", so clearing an id needs a flag of its
        // own. Removing the key makes the next load() find no default.
        setState(state().copyWith({.clearDefaultTemplate = true}));
        co_await store_->remove(keys::defaultTemplateId);
    }
}

QCoro::Task<void> AppSettingsController::setDefaultConventionId(std::optional<QString> id)
{
    if (id && !id->isEmpty()) {
        setState(state().copyWith({.defaultConventionId = *id}));
        co_await store_->writeText(keys::defaultConventionId, *id);
    } else {
        setState(state().copyWith({.clearDefaultConvention = true}));
        co_await store_->remove(keys::defaultConventionId);
    }
}

QCoro::Task<void> AppSettingsController::reconcileDefaults(QStringList templateIds, QStringList conventionIds)
{
    // A default that is not set needs no clearing. An empty list contains no id and so clears any
    // default set for it: callers should pass their lists only once these are filled.
    const auto& current = state();
    const bool clearTemplate = current.defaultTemplateId && !templateIds.contains(*current.defaultTemplateId);
    const bool clearConvention =
        current.defaultConventionId && !conventionIds.contains(*current.defaultConventionId);
    // Leaves early so that no state change is published when both defaults still exist.
    if (!clearTemplate && !clearConvention)
        co_return;
    // Both defaults go in one state change; a flag that is false leaves its id as it is.
    setState(current.copyWith({.clearDefaultTemplate = clearTemplate, .clearDefaultConvention = clearConvention}));
    if (clearTemplate)
        co_await store_->remove(keys::defaultTemplateId);
    if (clearConvention)
        co_await store_->remove(keys::defaultConventionId);
}

QCoro::Task<void> AppSettingsController::recordError(QString message)
{
    const QString entry = clock_().toIsoString() + QStringLiteral("  ") + message;
    // The list is built once, so the state and the store get the same entries even if another
    // error is recorded while the write is waiting.
    const QStringList log = newestFirst({entry}, state().errorLog);
    setState(state().copyWith({.errorLog = log}));
    co_await storeErrorLog(log);
}

// The list is taken by value, as the coroutine may resume after the caller's own list is gone.
QCoro::Task<void> AppSettingsController::recordErrors(QStringList messages)
{
    QStringList kept;
    for (const auto& message : messages) {
        const QString trimmed = message.trimmed();
        if (!trimmed.isEmpty())
            kept << trimmed;
    }
    // When only blank messages came in, neither the state nor the store is touched.
    if (kept.isEmpty())
        co_return;
    const QString stamp = clock_().toIsoString();
    QStringList entries;
    for (const auto& message : kept)
        entries << stamp + QStringLiteral("  ") + message;
    // The first message ends up on top: "a", " " and "b" added to a log holding "x" give a, b, x.
    const QStringList log = newestFirst(entries, state().errorLog);
    setState(state().copyWith({.errorLog = log}));
    co_await storeErrorLog(log);
}

QCoro::Task<void> AppSettingsController::storeErrorLog(QStringList log)
{
    // The whole list is written each time, which also drops from the store the entries that were
    // cut.
    co_await store_->writeTextList(keys::errorLog, log);
}

QCoro::Task<void> AppSettingsController::clearErrorLog()
{
    // load() reads the missing key as an empty list, so the log stays empty after a restart.
    setState(state().copyWith({.errorLog = QStringList{}}));
    co_await store_->remove(keys::errorLog);
}

QCoro::Task<void> AppSettingsController::setKeyboardShortcut(PhotoShortcutCommand command,
                                                            KeyboardShortcutBinding binding)
{
    // Changes a copy of the whole map, since copyWith replaces the map as one field; the other
    // commands keep their bindings. Only the changed command's key is written.
    KeyboardShortcutMap shortcuts = state().keyboardShortcuts;
    shortcuts[command] = binding;
    setState(state().copyWith({.keyboardShortcuts = shortcuts}));
    co_await store_->writeText(keys::shortcut(command), binding.serialized());
}

QCoro::Task<void> AppSettingsController::resetKeyboardShortcuts()
{
    // The stored keys are removed instead of being overwritten with the defaults, so load() later
    // takes whatever default each command has then. The loop must cover the same commands as the
    // one in load(), or an old binding would come back.
    setState(state().copyWith({.keyboardShortcuts = defaultKeyboardShortcuts()}));
    for (const auto command : photoShortcutCommands())
        co_await store_->remove(keys::shortcut(command));
}
