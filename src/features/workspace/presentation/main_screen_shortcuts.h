#pragma once

#include "utils/keyboard_shortcuts.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QKeyEvent;
class AppSettingsController;
class ApplyController;
class PhotoBrowserController;
struct AppSettingsState;

// The main screen's keyboard shortcuts, taken at its window: select all, clear the selection,
// remove the selected photos, pick photos, apply. Active only while the main screen is shown.
class MainScreenShortcuts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the shell with the holders it reads")
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY inputsChanged)
    // The main window, whose key presses are the shortcuts (the screen binds Window.window).
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY inputsChanged)

public:
    // `apply` is what the apply shortcut does (the apply panel's Apply).
    struct Sources {
        PhotoBrowserController& photos;
        AppSettingsController& settings;
        ApplyController& apply;
    };
    MainScreenShortcuts(Sources sources, std::function<void()> apply, QObject* parent = nullptr);

    bool isActive() const { return isActive_; }
    void setIsActive(bool active);
    QQuickWindow* window() const { return window_; }
    void setWindow(QQuickWindow* window);

    // The window-wide key handler: true when the key press matched a shortcut (also while a
    // flow runs, when the shortcut does nothing). It sees only key presses of the main window,
    // and none while a modal window (a file dialog, say) is open.
    bool handleKeyEvent(const QKeyEvent& event);
    // The binding of every command: the stored one, or its default.
    static KeyboardShortcutMap effectiveShortcuts(const AppSettingsState& settings);

signals:
    void inputsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run(PhotoShortcutCommand command);
    // The item with the keyboard focus uses this key itself (a text field's editing keys).
    bool focusedItemTakes(const QKeyEvent& event) const;

    PhotoBrowserController& photos_;
    AppSettingsController& settings_;
    ApplyController& apply_;
    std::function<void()> applySelection_;
    bool isActive_ = false;
    QPointer<QQuickWindow> window_;
};
