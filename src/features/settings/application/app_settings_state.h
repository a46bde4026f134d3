#pragma once

#include "features/settings/application/app_settings_enums.h"
#include "models/photo_grid_size.h"
#include "services/batch_history.h"
#include "services/raw_handling.h"
#include "utils/keyboard_shortcuts.h"

#include <QString>
#include <QStringList>

#include <optional>

// Every user setting and the error log, as one immutable value.
struct AppSettingsState {
    ThemeMode themeMode = ThemeMode::system;
    AppColorTheme colorTheme = AppColorTheme::defaultBlue;
    AppThemePreset themePreset = AppThemePreset::system;
    MetadataMergeStrategy mergeStrategy = MetadataMergeStrategy::mergeOverwrite;
    PhotoViewMode photoViewMode = PhotoViewMode::grid;
    double photoGridSize = photo_grid::defaultSize;  // always within photo_grid's min and max size
    bool showApplyConfirmation = true;
    bool showFullErrorDetails = false;
    // How many batches the history keeps (the last one included), and how much room the
    // whole-file copies of replace-all batches may take, in GiB. Always within the limits below.
    int historyBatchLimit = 20;
    int historyCopyLimitGiB = 4;
    RawHandling rawHandling;                // where RAW metadata goes, sidecar names, original name
    // A hierarchical keyword ("Places|Europe|Norway") goes to the flat keyword lists with every
    // level, not only its last.
    bool everyKeywordLevel = false;
    QStringList errorLog;                   // newest first, at most 20 entries
    KeyboardShortcutMap keyboardShortcuts;  // all five commands once loaded
    std::optional<QString> defaultTemplateId;
    std::optional<QString> defaultConventionId;
    bool isLoaded = false;

    // Named arguments of copyWith; an absent one keeps the current value. A clear flag empties
    // its id whatever id is passed with it.
    struct Changes {
        std::optional<ThemeMode> themeMode;
        std::optional<AppColorTheme> colorTheme;
        std::optional<AppThemePreset> themePreset;
        std::optional<MetadataMergeStrategy> mergeStrategy;
        std::optional<PhotoViewMode> photoViewMode;
        std::optional<double> photoGridSize;
        std::optional<bool> showApplyConfirmation;
        std::optional<bool> showFullErrorDetails;
        std::optional<int> historyBatchLimit;
        std::optional<int> historyCopyLimitGiB;
        std::optional<RawHandling> rawHandling;
        std::optional<bool> everyKeywordLevel;
        std::optional<QStringList> errorLog;
        std::optional<KeyboardShortcutMap> keyboardShortcuts;
        std::optional<QString> defaultTemplateId;
        std::optional<QString> defaultConventionId;
        std::optional<bool> isLoaded;
        bool clearDefaultTemplate = false;
        bool clearDefaultConvention = false;
    };

    AppSettingsState copyWith(const Changes& changes) const;

    static constexpr int minHistoryBatches = 1;
    static constexpr int maxHistoryBatches = 100;
    static constexpr int minHistoryCopyGiB = 1;
    static constexpr int maxHistoryCopyGiB = 1024;
    // The history limits the batch prunes by.
    BatchHistoryLimits historyLimits() const;

    // The binding of a command; its default while the command has none (before loading).
    KeyboardShortcutBinding shortcutFor(PhotoShortcutCommand command) const;

    friend bool operator==(const AppSettingsState&, const AppSettingsState&) = default;
};
