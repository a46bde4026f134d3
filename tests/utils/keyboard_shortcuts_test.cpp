/*
 * Pins down how a key press becomes a KeyboardShortcutBinding, how that binding is shown, stored
 * as text, read back and matched against later presses. The tests build QKeyEvent objects by hand
 * and send them through fromKeyEvent, then compare the result with literal identifiers and stored
 * strings. Most tests are a pair: the _data method fills the rows, and the method of the same name
 * runs once for each. The default shortcuts and the check for keys that are only modifiers are
 * covered as well.
 */
#include "support/test_registry.h"
#include "utils/keyboard_shortcuts.h"

#include <QKeyEvent>
#include <QTest>

using Binding = KeyboardShortcutBinding;
using OptionalBinding = std::optional<KeyboardShortcutBinding>;

// Qt Test keeps table cells as QVariant values, so the types used in addColumn and QFETCH must be
// known to the meta-type system.
Q_DECLARE_METATYPE(PhotoShortcutCommand)
Q_DECLARE_METATYPE(KeyboardShortcutBinding)
Q_DECLARE_METATYPE(OptionalBinding)

// Failure messages show the stored form.
char* toString(const KeyboardShortcutBinding& binding)
{
    // The text from qPrintable dies at the end of this statement, so it is copied. Qt Test takes
    // ownership of the copy and releases it with delete[], which is what qstrdup requires.
    return qstrdup(qPrintable(binding.serialized()));
}

namespace {

// The flags come in the order of the stored form, key|control|meta|alt|shift. Four bools in a row
// are easy to swap without a compile error: Ctrl+Shift+A is (97, true, false, false, true), stored
// as 97|1|0|0|1.
Binding bindingOf(LogicalKey key, bool control, bool meta, bool alt, bool shift)
{
    return Binding{.key = key, .control = control, .meta = meta, .alt = alt, .shift = shift};
}

} // namespace

class KeyboardShortcutsTest : public QObject {
    Q_OBJECT

private slots:
    void defaults_data()
    {
        QTest::addColumn<PhotoShortcutCommand>("command");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("serialized");
        // A letter is stored by its lower-case code, 97 for a, although the label shows A. Keys
        // without a character have identifiers above 32 bits: Delete is 4294967423, which is
        // 0x10000007F, and Enter is 4294967309, which is 0x10000000D.
        QTest::newRow("selectAll") << PhotoShortcutCommand::selectAll << "Select All" << "Ctrl+A"
                                   << "97|1|0|0|0";
        QTest::newRow("unselectAll") << PhotoShortcutCommand::unselectAll << "Unselect All" << "Ctrl+Shift+A"
                                     << "97|1|0|0|1";
        QTest::newRow("deleteSelected") << PhotoShortcutCommand::deleteSelected << "Delete Selected" << "Delete"
                                        << "4294967423|0|0|0|0";
        QTest::newRow("apply") << PhotoShortcutCommand::apply << "Apply" << "Ctrl+Enter"
                               << "4294967309|1|0|0|0";
        QTest::newRow("pickPhotos") << PhotoShortcutCommand::pickPhotos << "Pick Photos" << "Ctrl+O"
                                    << "111|1|0|0|0";
        QTest::newRow("undoLastBatch") << PhotoShortcutCommand::undoLastBatch << "Undo Last Batch" << "Ctrl+Z"
                                       << "122|1|0|0|0";
    }

    void defaults()
    {
        QFETCH(PhotoShortcutCommand, command);
        QFETCH(QString, label);
        QFETCH(QString, display);
        QFETCH(QString, serialized);
        const Binding binding = defaultShortcutBinding(command);
        QCOMPARE(photoShortcutCommandLabel(command), label);
        QCOMPARE(binding.displayLabel(), display);
        QCOMPARE(binding.serialized(), serialized);
        // The stored text must lead back to an equal binding, or a saved default would come back
        // as another shortcut.
        QCOMPARE(Binding::tryParse(serialized), OptionalBinding(binding));
        // The map of defaults and the lookup by command are two ways to the same binding and have
        // to agree.
        QCOMPARE(defaultKeyboardShortcuts().at(command), binding);
    }

    void commandsInOrder()
    {
        // The list of commands and the map of defaults are walked separately and must give the
        // same names in the same order. A command added to one but not the other fails here, and
        // so does a change of order.
        QStringList names;
        for (const auto command : photoShortcutCommands())
            names << enumName(command);
        QCOMPARE(names, (QStringList{"selectAll", "unselectAll", "deleteSelected", "apply", "pickPhotos", "undoLastBatch"}));
        QStringList defaultOrder;
        for (const auto& [command, binding] : defaultKeyboardShortcuts())
            defaultOrder << enumName(command);
        QCOMPARE(defaultOrder, names);
    }

    void tryParse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<OptionalBinding>("expected");
        // An empty optional stands for refused text. The rows that expect it differ in what is
        // wrong: the number of parts, the way the key is written, or a number that belongs to no
        // key.
        const OptionalBinding none;
        QTest::newRow("four parts") << "97|1|0|0" << none;
        QTest::newRow("six parts") << "97|1|0|0|0|0" << none;
        QTest::newRow("key not a number") << "x|1|0|0|0" << none;
        QTest::newRow("empty") << "" << none;
        QTest::newRow("blank") << "   " << none;
        // The key has to be plain decimal digits: a sign, a 0x prefix or a leading space is
        // refused, even where the number itself would be 97.
        QTest::newRow("negative key") << "-97|1|0|0|0" << none;
        QTest::newRow("hexadecimal key") << "0x61|1|0|0|0" << none;
        QTest::newRow("space before key") << " 97|1|0|0|0" << none;
        // This is 2 to the power of 64, one more than an unsigned 64-bit number can hold. It must
        // be refused and not wrap round to 0.
        QTest::newRow("key beyond 64 bits") << "18446744073709551616|1|0|0|0" << none;
        // 65 is the code of A, while the letter keys are stored in lower case, so 65 is not taken
        // as another spelling of 97.
        QTest::newRow("upper-case letter names no key") << "65|1|0|0|0" << none;
        QTest::newRow("unused identifier") << "4294967999|1|0|0|0" << none;
        QTest::newRow("zero") << "0|0|0|0|0" << none;
        // Only the exact text 1 sets a flag. Other text turns the flag off and does not spoil the
        // binding, so yes leaves Ctrl off while the final 1 still sets Shift.
        QTest::newRow("flags other than 1 are false")
            << "97|yes|0|0|1" << OptionalBinding(bindingOf(97, false, false, false, true));
        // The empty part between the two bars still counts as a part. If empty parts were skipped,
        // this text would have four and be refused.
        QTest::newRow("true, 01 and empty are false")
            << "97|true|01||1" << OptionalBinding(bindingOf(97, false, false, false, true));
        QTest::newRow("all flags") << "4294967309|1|1|1|1"
                                   << OptionalBinding(bindingOf(LogicalKeys::enter, true, true, true, true));
        // 4294969345 is 0x100000801, the identifier that an F1 key press gives in
        // fromKeyEvent_data.
        QTest::newRow("F1 with Alt") << "4294969345|0|0|1|0"
                                     << OptionalBinding(bindingOf(LogicalKeys::f1, false, false, true, false));
        QTest::newRow("non-Latin character") << "1103|1|0|0|0"
                                             << OptionalBinding(bindingOf(0x44F, true, false, false, false));
    }

    void tryParse()
    {
        QFETCH(QString, text);
        QFETCH(OptionalBinding, expected);
        QCOMPARE(Binding::tryParse(text), expected);
    }

    // No stored text at all is treated like unreadable text: the result is empty and nothing is
    // thrown.
    void tryParseAbsent() { QCOMPARE(Binding::tryParse(std::nullopt), OptionalBinding()); }

    void displayLabel_data()
    {
        QTest::addColumn<Binding>("binding");
        QTest::addColumn<QString>("label");
        // primary turns Ctrl on by itself; its second argument adds Shift, which is off when left
        // out, as the next row shows.
        QTest::newRow("Ctrl+Shift+A") << Binding::primary(LogicalKeys::keyA, true) << "Ctrl+Shift+A";
        QTest::newRow("Ctrl+O") << Binding::primary(LogicalKeys::keyO) << "Ctrl+O";
        QTest::newRow("plain Delete") << bindingOf(LogicalKeys::deleteKey, false, false, false, false) << "Delete";
        // The label puts the modifiers in the order Meta, Ctrl, Alt, Shift, while the stored form
        // has control before meta. The two orders are independent, so neither can be derived from
        // the other.
        QTest::newRow("Meta before Alt") << bindingOf(LogicalKeys::space, false, true, true, false)
                                         << "Meta+Alt+Space";
        QTest::newRow("Meta before Ctrl") << bindingOf('k', true, true, false, false) << "Meta+Ctrl+K";
        QTest::newRow("all modifiers") << bindingOf(LogicalKeys::backspace, true, true, true, true)
                                       << "Meta+Ctrl+Alt+Shift+Backspace";
        QTest::newRow("function key") << bindingOf(LogicalKeys::f1, false, false, false, true) << "Shift+F1";
        // The label of this key is fully upper-cased, whereas Delete, Space and Backspace above
        // keep their mixed case.
        QTest::newRow("named key in upper case") << bindingOf(LogicalKeys::arrowUp, true, false, false, false)
                                                 << "Ctrl+ARROW UP";
        // Upper-casing has to work beyond ASCII: 0xE4 is ä and is shown as Ä.
        QTest::newRow("character in upper case") << bindingOf(0xE4, true, false, false, false) << "Ctrl+Ä";
        QTest::newRow("symbol") << bindingOf('/', true, false, false, false) << "Ctrl+/";
        // Key 0 has no name, so the label falls back to the word Key. Later tests compare against
        // that word to prove that a key does have a name.
        QTest::newRow("unknown key") << bindingOf(0, true, false, false, false) << "Ctrl+Key";
    }

    void displayLabel()
    {
        QFETCH(Binding, binding);
        QFETCH(QString, label);
        QCOMPARE(binding.displayLabel(), label);
    }

    // Identifiers are stored in the preferences: these values must never change.
    void fromKeyEvent_data()
    {
        // Qt Test requires each cell to have exactly the type of its column. That is why the enums
        // are cast to int and the native code is written as 0u.
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<quint32>("nativeVirtualKey");
        QTest::addColumn<Binding>("expected");
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("Ctrl+Shift+A") << int(Qt::Key_A) << (ctrl | shift) << 0u << bindingOf(97, true, false, false, true);
        QTest::newRow("plain A") << int(Qt::Key_A) << 0 << 0u << bindingOf(97, false, false, false, false);
        QTest::newRow("Meta+Alt+Space") << int(Qt::Key_Space) << int(Qt::MetaModifier | Qt::AltModifier) << 0u
                                        << bindingOf(32, false, true, true, false);
        // The main Return key is the one labelled Enter. The Enter key of the keypad has its own
        // identifier, 0x20000020D, so a shortcut on one is not triggered by the other.
        QTest::newRow("Ctrl+Return is Ctrl+Enter") << int(Qt::Key_Return) << ctrl << 0u
                                                   << bindingOf(0x10000000D, true, false, false, false);
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << 0u << bindingOf(0x10000007F, false, false, false, false);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << 0u
                                   << bindingOf(0x100000008, false, false, false, false);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << 0u << bindingOf(0x10000001B, false, false, false, false);
        // Qt reports Shift+Tab as Key_Backtab. It has to become the Tab identifier with Shift set,
        // or the shortcut would not be recorded as Tab.
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << shift << 0u
                                   << bindingOf(0x100000009, false, false, false, true);
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << 0u << bindingOf(0x100000801, false, false, false, false);
        QTest::newRow("F12") << int(Qt::Key_F12) << ctrl << 0u << bindingOf(0x10000080C, true, false, false, false);
        QTest::newRow("Arrow Up") << int(Qt::Key_Up) << 0 << 0u << bindingOf(0x100000304, false, false, false, false);
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << 0u
                                   << bindingOf(0x100000307, false, false, false, false);
        // The keypad flag makes no difference for Home, but it does for digits and Enter. In the
        // rows below, 1 is 0x31 on the main keys and 0x200000231 on the keypad.
        QTest::newRow("Home from the keypad") << int(Qt::Key_Home) << keypad << 0u
                                              << bindingOf(0x100000306, false, false, false, false);
        QTest::newRow("Insert") << int(Qt::Key_Insert) << 0 << 0u << bindingOf(0x100000407, false, false, false, false);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << (ctrl | keypad) << 0u
                                      << bindingOf(0x20000020D, true, false, false, false);
        QTest::newRow("keypad 1") << int(Qt::Key_1) << keypad << 0u << bindingOf(0x200000231, false, false, false, false);
        QTest::newRow("digit 1") << int(Qt::Key_1) << 0 << 0u << bindingOf(0x31, false, false, false, false);
        // For a modifier key the window system reports the modifiers held before the press, and
        // Qt adds the pressed one: pressing Ctrl alone reads as Ctrl held.
        QTest::newRow("generic Ctrl") << int(Qt::Key_Control) << 0 << 0u
                                      << bindingOf(0x2000001F0, false, false, false, false);
        QTest::newRow("generic Shift with Ctrl held") << int(Qt::Key_Shift) << ctrl << 0u
                                                      << bindingOf(0x2000001F2, true, false, false, false);
        QTest::newRow("generic Alt") << int(Qt::Key_Alt) << 0 << 0u
                                     << bindingOf(0x2000001F4, false, false, false, false);
        QTest::newRow("generic Meta") << int(Qt::Key_Meta) << 0 << 0u
                                      << bindingOf(0x2000001F6, false, false, false, false);
        // X keysyms tell the side (Control_L, Shift_R, Alt_L, Super_R).
        QTest::newRow("left Ctrl") << int(Qt::Key_Control) << 0 << 0xFFE3u
                                   << bindingOf(0x200000100, true, false, false, false);
        QTest::newRow("right Shift") << int(Qt::Key_Shift) << 0 << 0xFFE2u
                                     << bindingOf(0x200000103, false, false, false, true);
        QTest::newRow("left Alt") << int(Qt::Key_Alt) << 0 << 0xFFE9u
                                  << bindingOf(0x200000104, false, false, true, false);
        // Here the key arrives as Key_Super_R and not Key_Meta, and the expected binding has the
        // held Ctrl but no Meta.
        QTest::newRow("right Super with Ctrl held") << int(Qt::Key_Super_R) << ctrl << 0xFFECu
                                     << bindingOf(0x200000107, true, false, false, false);
        // Qt key codes for letters are upper case. 0x42F is lowered to 0x44F, the same step that
        // takes A, 65, to 97.
        QTest::newRow("non-Latin letter") << 0x42F << ctrl << 0u << bindingOf(0x44F, true, false, false, false);
    }

    void fromKeyEvent()
    {
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(quint32, nativeVirtualKey);
        QFETCH(Binding, expected);
        // The long constructor is needed for the native virtual key, its fifth argument. The scan
        // code and native modifiers around it stay 0.
        const QKeyEvent event(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers), 0, nativeVirtualKey, 0);
        const Binding binding = Binding::fromKeyEvent(event);
        QCOMPARE(binding, expected);
        // A binding recorded from a press must fire on that same press. This also covers modifier
        // keys, where the pressed key affects the flags.
        QVERIFY(binding.matches(event));
        // Whatever a key press gives can be stored and read back.
        QCOMPARE(Binding::tryParse(binding.serialized()), OptionalBinding(binding));
        QVERIFY(keyLabel(binding.key) != QLatin1String("Key"));
    }

    // With Shift held Qt reports the shifted symbol ("!" for Shift+1); the binding keeps the key
    // itself, so it reads and is stored as the key the user pressed.
    void shiftedSymbolsKeepTheirKey_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("serialized");
        const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
        // 49 is the code of 1, while the reported ! would be 33. Both the label and the stored
        // form must go back to the unshifted key.
        QTest::newRow("Ctrl+Shift+1") << int(Qt::Key_Exclam) << ctrlShift << "Ctrl+Shift+1" << "49|1|0|0|1";
        QTest::newRow("Ctrl+Shift+2") << int(Qt::Key_At) << ctrlShift << "Ctrl+Shift+2" << "50|1|0|0|1";
        QTest::newRow("Ctrl+Shift+0") << int(Qt::Key_ParenRight) << ctrlShift << "Ctrl+Shift+0" << "48|1|0|0|1";
        QTest::newRow("Ctrl+Shift+minus") << int(Qt::Key_Underscore) << ctrlShift << "Ctrl+Shift+-" << "45|1|0|0|1";
        QTest::newRow("Ctrl+Shift+slash") << int(Qt::Key_Question) << ctrlShift << "Ctrl+Shift+/" << "47|1|0|0|1";
        QTest::newRow("Shift+quote") << int(Qt::Key_QuoteDbl) << int(Qt::ShiftModifier) << "Shift+'" << "39|0|0|0|1";
        QTest::newRow("Alt+Shift+grave") << int(Qt::Key_AsciiTilde) << int(Qt::AltModifier | Qt::ShiftModifier)
                                         << "Alt+Shift+`" << "96|0|0|1|1";
        // A symbol typed without Shift (as "!" is on some layouts) is that symbol.
        QTest::newRow("Ctrl+! unshifted") << int(Qt::Key_Exclam) << int(Qt::ControlModifier) << "Ctrl+!"
                                          << "33|1|0|0|0";
    }

    void shiftedSymbolsKeepTheirKey()
    {
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(QString, serialized);
        // No native code is passed, so only the Qt key and the modifiers are there to find the
        // unshifted key.
        const QKeyEvent event(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers));
        const Binding binding = Binding::fromKeyEvent(event);
        QTEST(binding.displayLabel(), "label");
        QCOMPARE(binding.serialized(), serialized);
        // A stored binding matches the same key press again.
        QVERIFY(Binding::tryParse(serialized)->matches(event));
    }

    void otherQtKeysStayUsable()
    {
        // Keys outside the table still get a stable identifier, a name and a stored form.
        const QKeyEvent event(QEvent::KeyPress, Qt::Key_LaunchMail, Qt::NoModifier);
        const Binding binding = Binding::fromKeyEvent(event);
        // The identifier is a fixed base plus the Qt key code, so different Qt keys cannot share
        // one. The casts come first to add in the type of LogicalKey, and the base lies above the
        // other identifiers expected in these tests.
        QCOMPARE(binding.key, LogicalKey(0x1100000000) + LogicalKey(Qt::Key_LaunchMail));
        QCOMPARE(Binding::tryParse(binding.serialized()), OptionalBinding(binding));
        QVERIFY(!keyLabel(binding.key).isEmpty());
        QVERIFY(keyLabel(binding.key) != QLatin1String("Key"));
    }

    void matches_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("matches");
        // All rows are tried against Ctrl+A. Each of the others changes one thing, which shows
        // that an extra modifier prevents a match just as a missing one does.
        QTest::newRow("exact") << int(Qt::Key_A) << int(Qt::ControlModifier) << true;
        QTest::newRow("extra Shift") << int(Qt::Key_A) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
        QTest::newRow("extra Meta") << int(Qt::Key_A) << int(Qt::ControlModifier | Qt::MetaModifier) << false;
        QTest::newRow("no Ctrl") << int(Qt::Key_A) << 0 << false;
        QTest::newRow("other key") << int(Qt::Key_B) << int(Qt::ControlModifier) << false;
    }

    void matches()
    {
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(bool, matches);
        const QKeyEvent event(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(defaultShortcutBinding(PhotoShortcutCommand::selectAll).matches(event), matches);
    }

    void modifierOnlyKeys_data()
    {
        QTest::addColumn<LogicalKey>("key");
        QTest::addColumn<bool>("modifierOnly");
        // Each modifier appears three times, once without a side and once for each side, because a
        // key press can produce either form.
        const std::pair<const char*, LogicalKey> modifiers[] = {
            {"Ctrl", 0x2000001F0}, {"left Ctrl", 0x200000100}, {"right Ctrl", 0x200000101},
            {"Meta", 0x2000001F6}, {"left Meta", 0x200000106}, {"right Meta", 0x200000107},
            {"Alt", 0x2000001F4},  {"left Alt", 0x200000104},  {"right Alt", 0x200000105},
            {"Shift", 0x2000001F2}, {"left Shift", 0x200000102}, {"right Shift", 0x200000103},
        };
        for (const auto& [name, key] : modifiers)
            QTest::newRow(name) << key << true;
        QTest::newRow("A") << LogicalKey(0x61) << false;
        QTest::newRow("Delete") << LogicalKeys::deleteKey << false;
        QTest::newRow("Enter") << LogicalKeys::enter << false;
        // Alt Graph and Caps Lock end in the same digits as right Shift, 0x200000103, and left
        // Alt, 0x200000104. Only the high part differs, so the check has to use the whole
        // identifier and not its lower 32 bits.
        QTest::newRow("Alt Graph") << LogicalKey(0x100000103) << false;
        QTest::newRow("Caps Lock") << LogicalKey(0x100000104) << false;
        QTest::newRow("keypad Enter") << LogicalKeys::numpadEnter << false;
    }

    void modifierOnlyKeys()
    {
        QFETCH(LogicalKey, key);
        QFETCH(bool, modifierOnly);
        QCOMPARE(keyboard_shortcuts_isModifierOnlyKey(key), modifierOnly);
    }

    void leftCtrlPressIsModifierOnly()
    {
        // Joins the two steps that the tables test apart: 0xFFE3 is the keysym of the left Ctrl
        // key, so the event gives 0x200000100, and that must count as a modifier alone.
        const QKeyEvent event(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier, 37, 0xFFE3, 0);
        QVERIFY(keyboard_shortcuts_isModifierOnlyKey(Binding::fromKeyEvent(event).key));
    }
};

QUILLMAR_TEST(KeyboardShortcutsTest);
#include "keyboard_shortcuts_test.moc"
