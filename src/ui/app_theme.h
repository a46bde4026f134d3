#pragma once

#include "ui/theme_palette.h"

#include <QObject>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// How the window picks between its light and dark theme.
enum class ThemeModeChoice { followSystem, alwaysLight, alwaysDark };

// The light theme is always the seed light one; `dark` is shown whenever the mode says dark.
struct ThemeSelection {
    ThemeModeChoice mode = ThemeModeChoice::followSystem;
    AppThemeData dark = seedDarkTheme();
};

// The theme on screen for a selection, given whether the operating system asks for dark.
AppThemeData activeTheme(const ThemeSelection& selection, bool systemDark);

// The window's colours as QML sees them (AppTheme.colors.primary, AppTheme.dark). A change of
// theme moves every colour to the new one over 200 ms.
class AppTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ThemeColors colors READ colors NOTIFY colorsChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY themeChanged)
    Q_PROPERTY(QString themeName READ themeName NOTIFY themeChanged)

public:
    static constexpr int transitionMs = 200;

    // No default argument: QML must get its instance through create(), not construct one.
    explicit AppTheme(QObject* parent);

    // The theme object QML uses: the one the application installed, or a plain light one when
    // QML runs without the application object (component tests).
    static AppTheme* create(QQmlEngine*, QJSEngine*);
    static void install(AppTheme* theme);

    void setSelection(const ThemeSelection& selection);
    void setSystemDark(bool dark);

    const ThemeColors& colors() const { return shown_; }
    bool dark() const { return target_.dark; }
    QString themeName() const { return target_.name; }
    // The theme being moved to (equal to the shown colours once the transition ended).
    const AppThemeData& targetTheme() const { return target_; }

signals:
    void colorsChanged();
    void themeChanged();

private:
    void retarget();

    ThemeSelection selection_;
    bool systemDark_ = false;
    AppThemeData target_;
    ThemeColors from_;
    ThemeColors shown_;
    QVariantAnimation transition_;
};
