#pragma once

#include "utils/enum_names.h"
#include "utils/logical_keys.h"
#include "utils/ordered_map.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

class QKeyEvent;

// The commands of the photo workspace that have keyboard shortcuts.
enum class PhotoShortcutCommand { selectAll, unselectAll, deleteSelected, apply, pickPhotos, undoLastBatch };

template <>
struct EnumNames<PhotoShortcutCommand> {
    static constexpr std::array entries{
        std::pair{PhotoShortcutCommand::selectAll, "selectAll"},
        std::pair{PhotoShortcutCommand::unselectAll, "unselectAll"},
        std::pair{PhotoShortcutCommand::deleteSelected, "deleteSelected"},
        std::pair{PhotoShortcutCommand::apply, "apply"},
        std::pair{PhotoShortcutCommand::pickPhotos, "pickPhotos"},
        std::pair{PhotoShortcutCommand::undoLastBatch, "undoLastBatch"},
    };
};

// Every command, in order.
std::vector<PhotoShortcutCommand> photoShortcutCommands();
// The label screens show for a command ("Select All").
QString photoShortcutCommandLabel(PhotoShortcutCommand command);

// One key combination: a non-modifier key and the modifiers that must be held with it.
struct KeyboardShortcutBinding {
    LogicalKey key = 0;
    bool control = false;
    bool meta = false;
    bool alt = false;
    bool shift = false;

    // The stored form: "key|control|meta|alt|shift", the key in decimal, each flag "1" or "0".
    QString serialized() const;
    // The binding a stored text describes; nothing when the text is absent, blank, malformed or
    // names no known key.
    static std::optional<KeyboardShortcutBinding> tryParse(const std::optional<QString>& text);
    // The label screens show: "Meta", "Ctrl", "Alt", "Shift" (those held), then the key, joined by "+".
    QString displayLabel() const;
    // Ctrl + key, with Shift when asked.
    static KeyboardShortcutBinding primary(LogicalKey key, bool shift = false);
    // The binding a key-down event describes. A modifier flag is set when the modifier is held,
    // unless the pressed key is that modifier's own generic key.
    static KeyboardShortcutBinding fromKeyEvent(const QKeyEvent& event);
    // Whether a key press triggers this binding: the same key and exactly these modifiers.
    bool matches(const QKeyEvent& event) const { return fromKeyEvent(event) == *this; }

    friend bool operator==(const KeyboardShortcutBinding&, const KeyboardShortcutBinding&) = default;
};

using KeyboardShortcutMap = OrderedMap<PhotoShortcutCommand, KeyboardShortcutBinding>;

KeyboardShortcutBinding defaultShortcutBinding(PhotoShortcutCommand command);
// The default binding of every command, in command order.
KeyboardShortcutMap defaultKeyboardShortcuts();

// The label of one key: "Delete", "Backspace", "Enter", "Space", otherwise the key's name in
// upper case ("A"), or "Key" when the key has no name.
QString keyLabel(LogicalKey key);

// Whether a key is a modifier by itself (Ctrl, Meta, Alt, Shift: generic, left or right).
bool keyboard_shortcuts_isModifierOnlyKey(LogicalKey key);
