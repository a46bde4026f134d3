/*
 * Derives settings values from an existing one without altering it. copyWith starts from a full
 * copy and lays the given changes over it, while shortcutFor and historyLimits work their answers
 * out of the stored fields at each call and keep no result.
 */
#include "features/settings/application/app_settings_state.h"

AppSettingsState AppSettingsState::copyWith(const Changes& changes) const
{
    AppSettingsState next = *this;
    next.themeMode = changes.themeMode.value_or(themeMode);
    next.colorTheme = changes.colorTheme.value_or(colorTheme);
    next.themePreset = changes.themePreset.value_or(themePreset);
    next.mergeStrategy = changes.mergeStrategy.value_or(mergeStrategy);
    next.photoViewMode = changes.photoViewMode.value_or(photoViewMode);
    next.photoGridSize = changes.photoGridSize.value_or(photoGridSize);
    next.showApplyConfirmation = changes.showApplyConfirmation.value_or(showApplyConfirmation);
    next.rawHandling = changes.rawHandling.value_or(rawHandling);
    next.everyKeywordLevel = changes.everyKeywordLevel.value_or(everyKeywordLevel);
    next.showFullErrorDetails = changes.showFullErrorDetails.value_or(showFullErrorDetails);
    next.historyBatchLimit = changes.historyBatchLimit.value_or(historyBatchLimit);
    next.historyCopyLimitGiB = changes.historyCopyLimitGiB.value_or(historyCopyLimitGiB);
    if (changes.errorLog)
        next.errorLog = *changes.errorLog;
    if (changes.keyboardShortcuts)
        next.keyboardShortcuts = *changes.keyboardShortcuts;
    // An absent id already means "keep the current one", so emptying the id needs a flag of its
    // own.
    if (changes.clearDefaultTemplate)
        next.defaultTemplateId.reset();
    else if (changes.defaultTemplateId)
        next.defaultTemplateId = changes.defaultTemplateId;
    if (changes.clearDefaultConvention)
        next.defaultConventionId.reset();
    else if (changes.defaultConventionId)
        next.defaultConventionId = changes.defaultConventionId;
    next.isLoaded = changes.isLoaded.value_or(isLoaded);
    return next;
}

KeyboardShortcutBinding AppSettingsState::shortcutFor(PhotoShortcutCommand command) const
{
    const auto found = keyboardShortcuts.find(command);
    return found != keyboardShortcuts.end() ? found->second : defaultShortcutBinding(command);
}

BatchHistoryLimits AppSettingsState::historyLimits() const
{
    // The widening to qint64 comes before the multiplications, so they run in 64 bits: the default
    // of 4 GiB is 4294967296 bytes, more than a 32-bit int holds.
    return BatchHistoryLimits{.maxBatches = historyBatchLimit,
                              .maxCopyBytes = qint64(historyCopyLimitGiB) * 1024 * 1024 * 1024};
}
