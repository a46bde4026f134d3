#include "features/workspace/presentation/main_screen_shortcuts.h"

#include "features/apply/application/apply_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "state/detached_task.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>

Q_LOGGING_CATEGORY(lcShortcuts, "quillmar.workspace.shortcuts")

MainScreenShortcuts::MainScreenShortcuts(Sources sources, std::function<void()> apply, QObject* parent)
    : QObject(parent), photos_(sources.photos), settings_(sources.settings), apply_(sources.apply),
      applySelection_(std::move(apply))
{
}

void MainScreenShortcuts::setIsActive(bool active)
{
    if (active == isActive_)
        return;
    isActive_ = active;
    emit inputsChanged();
}

void MainScreenShortcuts::setWindow(QQuickWindow* window)
{
    if (window == window_)
        return;
    // Watching the main window alone: key presses in other windows (file dialogs, say) are typing
    // there, never shortcuts of this screen.
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    if (window_)
        window_->installEventFilter(this);
    emit inputsChanged();
}

KeyboardShortcutMap MainScreenShortcuts::effectiveShortcuts(const AppSettingsState& settings)
{
    KeyboardShortcutMap shortcuts;
    for (const PhotoShortcutCommand command : photoShortcutCommands()) {
        const auto stored = settings.keyboardShortcuts.find(command);
        shortcuts[command] =
            stored != settings.keyboardShortcuts.end() ? stored->second : defaultShortcutBinding(command);
    }
    return shortcuts;
}

bool MainScreenShortcuts::handleKeyEvent(const QKeyEvent& event)
{
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat() || !isActive_)
        return false;
    // Escape stops a running batch; the bar's Cancel does the same.
    if (apply_.state().isApplying() && !apply_.state().isUndoing() && event.key() == Qt::Key_Escape &&
        event.modifiers() == Qt::NoModifier) {
        apply_.cancelBatch();
        return true;
    }
    for (const auto& [command, binding] : effectiveShortcuts(settings_.state())) {
        if (binding.matches(event)) {
            run(command);
            return true;
        }
    }
    return false;
}

void MainScreenShortcuts::run(PhotoShortcutCommand command)
{
    // Every shortcut is blind while a batch runs, and while its confirmation or warnings dialog
    // is open (the selection behind a modal dialog should not change).
    if (apply_.state().flowRunning() || apply_.state().isApplying())
        return;
    switch (command) {
    case PhotoShortcutCommand::selectAll:
        photos_.selectAllPhotos();
        break;
    case PhotoShortcutCommand::unselectAll:
        photos_.clearSelection();
        break;
    case PhotoShortcutCommand::deleteSelected:
        photos_.removeSelectedPhotos();
        break;
    case PhotoShortcutCommand::apply:
        if (applySelection_)
            applySelection_();
        break;
    case PhotoShortcutCommand::pickPhotos:
        // The browser shows its own failures; anything else is logged.
        startDetached(photos_.pickPhotos(), lcShortcuts(), this);
        break;
    case PhotoShortcutCommand::undoLastBatch:
        apply_.undoLastBatch();
        break;
    }
}

bool MainScreenShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    // A key press reaches the window first and is then passed on to the focused item; taking it
    // at the window handles it once, whichever control has the focus. While a modal window is
    // open the main window is not the user's: nothing acts behind the dialog.
    if (event->type() == QEvent::KeyPress && watched == window_ && !QGuiApplication::modalWindow()) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!focusedItemTakes(key) && handleKeyEvent(key))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

bool MainScreenShortcuts::focusedItemTakes(const QKeyEvent& event) const
{
    // Asked as Qt asks before any shortcut: a text field claims its editing keys (Delete,
    // Backspace, Ctrl+A, Ctrl+Z, ...), so typing in the metadata filter never removes photos.
    QObject* focus = window_ ? window_->focusObject() : nullptr;
    if (!focus || focus == static_cast<QObject*>(window_->contentItem()))
        return false;
    QKeyEvent probe(QEvent::ShortcutOverride, event.key(), event.modifiers(), event.nativeScanCode(),
                    event.nativeVirtualKey(), event.nativeModifiers(), event.text(), event.isAutoRepeat(),
                    event.count());
    probe.ignore();
    QCoreApplication::sendEvent(focus, &probe);
    return probe.isAccepted();
}
