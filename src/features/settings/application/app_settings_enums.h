#pragma once

#include "services/metadata_merge_strategy.h"
#include "utils/enum_names.h"

#include <array>
#include <utility>

// The settings' enumerations. Each value is stored in the preferences by its name, so the names
// below never change.

// The theme the shell applies.
enum class AppThemePreset { system, light, dark, navyBlue, charcoalGray };

// The colour setting of earlier versions; only read, to choose the preset when none is stored.
enum class AppColorTheme { defaultBlue, navy, charcoal };

// The light/dark setting of earlier versions; only read, like AppColorTheme.
enum class ThemeMode { system, light, dark };

// Layout of the photo workspace.
enum class PhotoViewMode { list, grid };

template <>
struct EnumNames<AppThemePreset> {
    static constexpr std::array entries{
        std::pair{AppThemePreset::system, "system"},
        std::pair{AppThemePreset::light, "light"},
        std::pair{AppThemePreset::dark, "dark"},
        std::pair{AppThemePreset::navyBlue, "navyBlue"},
        std::pair{AppThemePreset::charcoalGray, "charcoalGray"},
    };
};

template <>
struct EnumNames<AppColorTheme> {
    static constexpr std::array entries{
        std::pair{AppColorTheme::defaultBlue, "defaultBlue"},
        std::pair{AppColorTheme::navy, "navy"},
        std::pair{AppColorTheme::charcoal, "charcoal"},
    };
};

template <>
struct EnumNames<ThemeMode> {
    static constexpr std::array entries{
        std::pair{ThemeMode::system, "system"},
        std::pair{ThemeMode::light, "light"},
        std::pair{ThemeMode::dark, "dark"},
    };
};

template <>
struct EnumNames<PhotoViewMode> {
    static constexpr std::array entries{
        std::pair{PhotoViewMode::list, "list"},
        std::pair{PhotoViewMode::grid, "grid"},
    };
};

template <>
struct EnumNames<MetadataMergeStrategy> {
    static constexpr std::array entries{
        std::pair{MetadataMergeStrategy::replaceAll, "replaceAll"},
        std::pair{MetadataMergeStrategy::mergeOverwrite, "mergeOverwrite"},
        std::pair{MetadataMergeStrategy::replaceDescriptive, "replaceDescriptive"},
    };
};
