/*
 * Caches whether the desktop is dark and signals when that flips. Style hint signals and
 * application palette or theme events both lead to update(), which asks again and compares.
 */
#include "platform/system_color_scheme.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QStyleHints>

namespace {

bool systemPrefersDark()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    if (const auto scheme = QGuiApplication::styleHints()->colorScheme();
        scheme != Qt::ColorScheme::Unknown)
        return scheme == Qt::ColorScheme::Dark;
#endif
    // Older Qt has no explicit query: the platform palette follows the desktop's setting, so a
    // dark window colour means a dark desktop.
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    const QColor text = QGuiApplication::palette().color(QPalette::WindowText);
    // Text lighter than its background means dark: window 50 against text 220 gives true, equal
    // values give false.
    return window.lightness() < text.lightness();
}

} // namespace

SystemColorScheme::SystemColorScheme(QObject* parent) : QObject(parent)
{
    dark_ = systemPrefersDark();
    if (qApp)
        qApp->installEventFilter(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this,
            &SystemColorScheme::update);
#endif
}

bool SystemColorScheme::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == qApp &&
        (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ThemeChange))
        update();
    // The filter only observes; the event still goes on to the application.
    return QObject::eventFilter(watched, event);
}

void SystemColorScheme::update()
{
    const bool dark = systemPrefersDark();
    // One switch can arrive as both signal and event; the repeat stops here.
    if (dark == dark_)
        return;
    dark_ = dark;
    emit changed(dark_);
}
