/*
 * Turns key events, stored preference text and built-in defaults into one form,
 * KeyboardShortcutBinding, and turns bindings back into stored text and screen labels. A key press
 * becomes a binding through fromKeyEvent, and matches compares that with the configured one field
 * by field. Stored text goes through tryParse, which yields nothing for text it cannot accept,
 * leaving the choice of a fallback to the caller. Key identities and names come from the logical
 * key functions, so both directions depend on those identifiers staying stable.
 */
#include "utils/keyboard_shortcuts.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStringList>

std::vector<PhotoShortcutCommand> photoShortcutCommands()
{
    return enumValues<PhotoShortcutCommand>();
}

// Each label is looked up at the time of the call, so it follows the translator installed then.
// The context "KeyboardShortcuts" and the English text together form the lookup key; changing
// either loses existing translations.
QString photoShortcutCommandLabel(PhotoShortcutCommand command)
{
    switch (command) {
    case PhotoShortcutCommand::selectAll:
        return QCoreApplication::translate("KeyboardShortcuts", "Select All");
    case PhotoShortcutCommand::unselectAll:
        return QCoreApplication::translate("KeyboardShortcuts", "Unselect All");
    case PhotoShortcutCommand::deleteSelected:
        return QCoreApplication::translate("KeyboardShortcuts", "Delete Selected");
    case PhotoShortcutCommand::apply:
        return QCoreApplication::translate("KeyboardShortcuts", "Apply");
    case PhotoShortcutCommand::pickPhotos:
        return QCoreApplication::translate("KeyboardShortcuts", "Pick Photos");
    case PhotoShortcutCommand::undoLastBatch:
        return QCoreApplication::translate("KeyboardShortcuts", "Undo Last Batch");
    }
    // Reached only by a value outside the enum. With no default case, compilers can warn when a
    // new command is not handled.
    return {};
}

QString KeyboardShortcutBinding::serialized() const
{
    // Key 97 with only Ctrl gives "97|1|0|0|0". The order of the fields must stay in step with the
    // indexes in tryParse.
    const auto flag = [](bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); };
    return QStringList{QString::number(key), flag(control), flag(meta), flag(alt), flag(shift)}.join(
        QLatin1Char('|'));
}

std::optional<KeyboardShortcutBinding> KeyboardShortcutBinding::tryParse(const std::optional<QString>& text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    // Empty fields are kept and counted, so "97||||" still has five parts and reads as key 97 with
    // no modifiers.
    const QStringList parts = text->split(QLatin1Char('|'));
    if (parts.size() != 5)
        return std::nullopt;
    // Only plain decimal digits: no sign, no spaces, no other base.
    static const QRegularExpression decimal(QStringLiteral("^[0-9]+$"));
    if (!decimal.match(parts[0]).hasMatch())
        return std::nullopt;
    bool fits = false;
    // A number too large for 64 bits clears fits. Known keys exclude upper-case letters: 97 ("a")
    // is accepted, 65 ("A") is not, because character keys are stored in lower case.
    const LogicalKey key = parts[0].toULongLong(&fits, 10);
    if (!fits || !isKnownLogicalKey(key))
        return std::nullopt;
    // Anything but exactly "1" counts as not held; an odd flag does not reject the text.
    const auto flag = [&](int index) { return parts[index] == QLatin1String("1"); };
    return KeyboardShortcutBinding{
        .key = key, .control = flag(1), .meta = flag(2), .alt = flag(3), .shift = flag(4)};
}

QString KeyboardShortcutBinding::displayLabel() const
{
    QStringList parts;
    if (meta)
        parts << QStringLiteral("Meta");
    if (control)
        parts << QStringLiteral("Ctrl");
    if (alt)
        parts << QStringLiteral("Alt");
    if (shift)
        parts << QStringLiteral("Shift");
    parts << keyLabel(key);
    return parts.join(QLatin1Char('+'));
}

KeyboardShortcutBinding KeyboardShortcutBinding::primary(LogicalKey key, bool shift)
{
    return KeyboardShortcutBinding{.key = key, .control = true, .shift = shift};
}

// Shift+1, which Qt reports as "!", becomes key 49 ("1") with shift set, so a binding names the
// key and not the symbol typed. Other modifiers, such as the keypad flag, get no field here,
// though that flag can change which key is found. An event without a usable key gives key 0, which
// tryParse does not accept.
KeyboardShortcutBinding KeyboardShortcutBinding::fromKeyEvent(const QKeyEvent& event)
{
    const LogicalKey key = logicalKeyFromKeyEvent(event);
    const Qt::KeyboardModifiers held = event.modifiers();
    return KeyboardShortcutBinding{
        .key = key,
        .control = held.testFlag(Qt::ControlModifier) && key != LogicalKeys::control,
        .meta = held.testFlag(Qt::MetaModifier) && key != LogicalKeys::meta,
        .alt = held.testFlag(Qt::AltModifier) && key != LogicalKeys::alt,
        .shift = held.testFlag(Qt::ShiftModifier) && key != LogicalKeys::shift,
    };
}

KeyboardShortcutBinding defaultShortcutBinding(PhotoShortcutCommand command)
{
    switch (command) {
    case PhotoShortcutCommand::selectAll:
        return KeyboardShortcutBinding::primary(LogicalKeys::keyA);
    case PhotoShortcutCommand::unselectAll:
        return KeyboardShortcutBinding::primary(LogicalKeys::keyA, true);
    case PhotoShortcutCommand::deleteSelected:
        return KeyboardShortcutBinding{.key = LogicalKeys::deleteKey};
    case PhotoShortcutCommand::apply:
        // Ctrl with the main Enter key only: the keypad's Enter has its own logical key and does
        // not match.
        return KeyboardShortcutBinding::primary(LogicalKeys::enter);
    case PhotoShortcutCommand::pickPhotos:
        return KeyboardShortcutBinding::primary(LogicalKeys::keyO);
    case PhotoShortcutCommand::undoLastBatch:
        return KeyboardShortcutBinding::primary(LogicalKeys::keyZ);
    }
    return {};
}

KeyboardShortcutMap defaultKeyboardShortcuts()
{
    KeyboardShortcutMap shortcuts;
    for (const auto command : photoShortcutCommands())
        shortcuts[command] = defaultShortcutBinding(command);
    return shortcuts;
}

QString keyLabel(LogicalKey key)
{
    // These names are fixed here because the general path below would show "DELETE" in capitals,
    // and would trim the space character to nothing and show "Key".
    switch (key) {
    case LogicalKeys::deleteKey:
        return QStringLiteral("Delete");
    case LogicalKeys::backspace:
        return QStringLiteral("Backspace");
    case LogicalKeys::enter:
        return QStringLiteral("Enter");
    case LogicalKeys::space:
        return QStringLiteral("Space");
    default:
        break;
    }
    const QString name = logicalKeyName(key).trimmed();
    return name.isEmpty() ? QStringLiteral("Key") : name.toUpper();
}

// Lists the sided keys beside the generic ones because logicalKeyFromKeyEvent returns a left or
// right key whenever the native codes tell the side.
bool keyboard_shortcuts_isModifierOnlyKey(LogicalKey key)
{
    switch (key) {
    case LogicalKeys::control:
    case LogicalKeys::controlLeft:
    case LogicalKeys::controlRight:
    case LogicalKeys::meta:
    case LogicalKeys::metaLeft:
    case LogicalKeys::metaRight:
    case LogicalKeys::alt:
    case LogicalKeys::altLeft:
    case LogicalKeys::altRight:
    case LogicalKeys::shift:
    case LogicalKeys::shiftLeft:
    case LogicalKeys::shiftRight:
        return true;
    default:
        return false;
    }
}
