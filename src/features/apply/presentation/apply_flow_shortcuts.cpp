// The main screen's keyboard shortcuts, handled for the whole window by ApplyFlowModel.
#include "features/apply/presentation/apply_flow_model.h"

#include "features/workspace/application/photo_browser_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "state/providers.h"

#include <QKeyEvent>
#include <QGuiApplication>

KeyboardShortcutMap ApplyFlowModel::effectiveShortcuts(const AppSettingsState& settings)
{
    KeyboardShortcutMap shortcuts;
    for (const PhotoShortcutCommand command : photoShortcutCommands()) {
        const auto stored = settings.keyboardShortcuts.find(command);
        shortcuts[command] = stored != settings.keyboardShortcuts.end()
                                 ? stored->second
                                 : defaultShortcutBinding(command);
    }
    return shortcuts;
}

bool ApplyFlowModel::handleKeyEvent(const QKeyEvent& event)
{
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat() || !isActive_)
        return false;
    const auto shortcuts =
        effectiveShortcuts(container_.read(appSettingsControllerProvider).state());
    for (const auto& [command, binding] : shortcuts) {
        if (binding.matches(event)) {
            runShortcut(command);
            return true;
        }
    }
    return false;
}

void ApplyFlowModel::runShortcut(PhotoShortcutCommand command)
{
    // Every shortcut is blind while a batch runs, and while its confirmation or warnings dialog
    // is open (the selection behind a modal dialog should not change).
    if (isApplying_ || flowRunning_)
        return;
    auto& photos = container_.read(photoBrowserControllerProvider);
    switch (command) {
    case PhotoShortcutCommand::selectAll:
        photos.selectAllPhotos();
        break;
    case PhotoShortcutCommand::unselectAll:
        photos.clearSelection();
        break;
    case PhotoShortcutCommand::deleteSelected:
        photos.removeSelectedPhotos();
        break;
    case PhotoShortcutCommand::apply:
        applySelection();
        break;
    case PhotoShortcutCommand::pickPhotos:
        photos.pickPhotos();  // started, not awaited
        break;
    }
}

bool ApplyFlowModel::eventFilter(QObject* watched, QEvent* event)
{
    // A key press reaches the window first and is then passed on to the focused item; taking it
    // at the window handles it once, whichever control has the focus. While a modal window is
    // open the main window is not the user's: nothing acts behind the dialog.
    if (event->type() == QEvent::KeyPress && watched == window_ && !QGuiApplication::modalWindow() &&
        handleKeyEvent(static_cast<const QKeyEvent&>(*event)))
        return true;
    return QObject::eventFilter(watched, event);
}
