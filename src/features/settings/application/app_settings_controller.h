#pragma once

#include "features/settings/application/app_settings_state.h"
#include "platform/preferences_store.h"
#include "state/state_holder.h"
#include "utils/local_timestamp.h"

#include <QCoro/QCoroTask>

#include <memory>

// Holds the user's settings and the error log. Loads them from the preferences store once, when
// created; every change replaces the state first and then stores the changed value.
class AppSettingsController : public StateHolder<AppSettingsState> {
public:
    // The error log keeps this many entries, newest first.
    static constexpr int errorLogLimit = 20;

    // Starts loading without waiting for it.
    explicit AppSettingsController(std::shared_ptr<PreferencesStore> store,
                                   LocalClock clock = currentLocalTimestamp);

    // Reads every setting. Catches nothing: when the store cannot be opened or a key holds a
    // value of the wrong kind, the state stays as it was and isLoaded stays false.
    QCoro::Task<void> load();

    QCoro::Task<void> setThemePreset(AppThemePreset preset);
    QCoro::Task<void> setMergeStrategy(MetadataMergeStrategy strategy);
    QCoro::Task<void> setPhotoViewMode(PhotoViewMode mode);
    QCoro::Task<void> setPhotoGridSize(double size);
    QCoro::Task<void> setShowApplyConfirmation(bool value);
    QCoro::Task<void> setRawHandling(RawHandling handling);
    QCoro::Task<void> setEveryKeywordLevel(bool value);
    QCoro::Task<void> setShowFullErrorDetails(bool value);
    // Clamped to the state's limits.
    QCoro::Task<void> setHistoryBatchLimit(int batches);
    QCoro::Task<void> setHistoryCopyLimitGiB(int gibibytes);
    // An absent or empty id clears the default.
    QCoro::Task<void> setDefaultTemplateId(std::optional<QString> id);
    QCoro::Task<void> setDefaultConventionId(std::optional<QString> id);
    // Drops the default ids that name none of the given items.
    QCoro::Task<void> reconcileDefaults(QStringList templateIds, QStringList conventionIds);

    // Adds "<local time>  <message>" at the top of the error log.
    QCoro::Task<void> recordError(QString message);
    // Adds the trimmed, non-blank messages in order, all with one time stamp.
    QCoro::Task<void> recordErrors(QStringList messages);
    QCoro::Task<void> clearErrorLog();

    QCoro::Task<void> setKeyboardShortcut(PhotoShortcutCommand command, KeyboardShortcutBinding binding);
    QCoro::Task<void> resetKeyboardShortcuts();

    // The grid size stored and shown: 220 when absent, otherwise clamped to 140 to 360.
    static double normalizeGridSize(std::optional<double> value);

private:
    QCoro::Task<void> storeErrorLog(QStringList log);

    std::shared_ptr<PreferencesStore> store_;
    LocalClock clock_;
};
