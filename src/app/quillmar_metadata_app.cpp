#include "app/quillmar_metadata_app.h"

#include "ui/app_services.h"
#include "features/library/application/library_catalog_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "state/providers.h"

ThemeSelection themeSelectionFor(AppThemePreset preset)
{
    switch (preset) {
    case AppThemePreset::system:
        return {.mode = ThemeModeChoice::followSystem, .dark = seedDarkTheme()};
    case AppThemePreset::light:
        return {.mode = ThemeModeChoice::alwaysLight, .dark = seedDarkTheme()};
    case AppThemePreset::dark:
        return {.mode = ThemeModeChoice::alwaysDark, .dark = seedDarkTheme()};
    case AppThemePreset::navyBlue:
        return {.mode = ThemeModeChoice::alwaysDark, .dark = navyTheme()};
    case AppThemePreset::charcoalGray:
        return {.mode = ThemeModeChoice::alwaysDark, .dark = charcoalTheme()};
    }
    return {};
}

QuillmarMetadataApp::QuillmarMetadataApp(ServiceContainer& container, QObject* parent)
    : QObject(parent), container_(container)
{
    AppServices::install(&container_);
    AppTheme::install(&theme_);
    TransientMessages::install(&messages_);

    theme_.setSystemDark(systemColorScheme_.isDark());
    connect(&systemColorScheme_, &SystemColorScheme::changed, &theme_, &AppTheme::setSystemDark);

    // Both begin loading now: the settings for the theme, the catalogue for the selectors.
    auto& settings = container_.read(appSettingsControllerProvider);
    container_.read(libraryCatalogControllerProvider);
    connect(&settings, &StateNotifier::stateChanged, this, &QuillmarMetadataApp::applyThemePreset);
    applyThemePreset();
}

void QuillmarMetadataApp::applyThemePreset()
{
    const AppThemePreset preset = container_.read(appSettingsControllerProvider).state().themePreset;
    theme_.setSelection(themeSelectionFor(preset));
}

bool QuillmarMetadataApp::start()
{
    // Where the screens' QML modules (Quillmar.Ui, Quillmar.Workspace, ...) are found.
    engine_.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine_.load(QUrl(QStringLiteral("qrc:/qt/qml/Quillmar/Main.qml")));
    return !engine_.rootObjects().isEmpty();
}
