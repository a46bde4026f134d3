/*
 * Resolves a theme selection and the system's dark flag to one target theme and moves the
 * displayed colours towards it. Both setters store their input and call retarget, which starts the
 * transition; each animation step then blends from_ and target_ into shown_.
 */
#include "ui/app_theme.h"

#include <QPointer>
#include <QQmlEngine>

namespace {
// The QPointer turns null when the installed theme is destroyed, after which create hands out its
// static fallback.
QPointer<AppTheme> installedTheme;
}

AppThemeData activeTheme(const ThemeSelection& selection, bool systemDark)
{
    switch (selection.mode) {
    case ThemeModeChoice::alwaysLight:
        return seedLightTheme();
    case ThemeModeChoice::alwaysDark:
        return selection.dark;
    case ThemeModeChoice::followSystem:
        break;
    }
    return systemDark ? selection.dark : seedLightTheme();
}

AppTheme::AppTheme(QObject* parent) : QObject(parent)
{
    // Target, start and shown colours begin equal, so the initial theme appears without a
    // transition.
    target_ = activeTheme(selection_, systemDark_);
    shown_ = target_.colors;
    from_ = shown_;
    transition_.setDuration(transitionMs);
    transition_.setStartValue(0.0);
    transition_.setEndValue(1.0);
    transition_.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&transition_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        shown_ = ThemeColors::blend(from_, target_.colors, value.toDouble());
        emit colorsChanged();
    });
}

AppTheme* AppTheme::create(QQmlEngine*, QJSEngine*)
{
    if (!installedTheme) {
        static AppTheme fallback(nullptr);
        installedTheme = &fallback;
    }
    QQmlEngine::setObjectOwnership(installedTheme, QQmlEngine::CppOwnership);
    return installedTheme;
}

void AppTheme::install(AppTheme* theme)
{
    installedTheme = theme;
}

void AppTheme::setSelection(const ThemeSelection& selection)
{
    selection_ = selection;
    retarget();
}

void AppTheme::setSystemDark(bool dark)
{
    systemDark_ = dark;
    retarget();
}

void AppTheme::retarget()
{
    AppThemeData next = activeTheme(selection_, systemDark_);
    // An unchanged target returns here, so a transition already running continues undisturbed.
    if (next.name == target_.name && next.colors == target_.colors)
        return;
    transition_.stop();
    // Starting from the colours on screen, not from the old target, avoids a jump when the theme
    // changes mid-transition.
    from_ = shown_;
    target_ = std::move(next);
    // Listeners already read the new name and dark flag here, while colors() still starts from the
    // old palette.
    emit themeChanged();
    transition_.start();
}
