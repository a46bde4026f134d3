#pragma once

#include "ui/app_theme.h"
#include "features/settings/application/app_settings_enums.h"
#include "ui/transient_messages.h"
#include "platform/system_color_scheme.h"
#include "state/service_container.h"

#include <QObject>
#include <QQmlApplicationEngine>

// The window's theme mode and dark theme for a preset of the settings.
ThemeSelection themeSelectionFor(AppThemePreset preset);

// The application object: creates the holders that must load from the start, turns the theme
// preset of the settings into the window's theme, and shows the root window.
class QuillmarMetadataApp : public QObject {
    Q_OBJECT

public:
    explicit QuillmarMetadataApp(ServiceContainer& container, QObject* parent = nullptr);
    // Loads the root window; false when it could not be created.
    bool start();
    QQmlApplicationEngine& engine() { return engine_; }
    AppTheme& theme() { return theme_; }
    TransientMessages& messages() { return messages_; }
    SystemColorScheme& systemColorScheme() { return systemColorScheme_; }

private:
    void applyThemePreset();

    ServiceContainer& container_;
    SystemColorScheme systemColorScheme_;
    AppTheme theme_{nullptr};
    TransientMessages messages_{nullptr};
    QQmlApplicationEngine engine_;
};
