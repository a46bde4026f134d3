#include "utils/logical_keys.h"

#include <QKeyEvent>
#include <QKeySequence>

#include <array>
#include <utility>

namespace {

// Where a key sits, for keys that Qt reports with one code for several places.
enum class KeyPlace { any, keypad, left, right };

struct KeyTableEntry {
    int qtKey;           // Qt::Key of the event
    KeyPlace place;      // any: whatever the place; otherwise only for that place
    LogicalKey key;      // the identifier; stored in the preferences, so never change it
    const char* name;    // human-readable name
};

// The one mapping from Qt's key events to logical keys. Qt reports character keys by the
// upper-case code point of their character; those are not listed here (see
// logicalKeyFromKeyEvent). Identifier planes:
//   0x1000000xx  keys named after a control character (Backspace, Tab, Enter, Escape, Delete)
//   0x1000001xx  locks and special modifiers         0x1000003xx  navigation
//   0x1000004xx  editing                             0x1000005xx  user-interface keys
//   0x1000006xx  device keys                         0x1000008xx  function keys F1 to F35
//   0x100000Axx  media keys                          0x100000Cxx  browser keys
//   0x2000001xx  left and right modifiers; 0x2000001F0/F2/F4/F6 the generic Ctrl/Shift/Alt/Meta
//   0x2000002xx  keypad keys (0x200000200 + the character's code point, Enter 0x20000020D)
//   0x1100000000 + Qt::Key  any other key Qt reports (its code is stable across Qt versions)
constexpr LogicalKey functionKey(int number) { return 0x100000800 + LogicalKey(number); }
constexpr LogicalKey keypadKey(char32_t character) { return 0x200000200 + LogicalKey(character); }
constexpr LogicalKey otherQtKeysPlane = 0x1100000000;

constexpr std::array keyTable{
    KeyTableEntry{Qt::Key_Backspace, KeyPlace::any, LogicalKeys::backspace, "Backspace"},
    KeyTableEntry{Qt::Key_Tab, KeyPlace::any, LogicalKeys::tab, "Tab"},
    KeyTableEntry{Qt::Key_Backtab, KeyPlace::any, LogicalKeys::tab, "Tab"}, // Shift+Tab
    KeyTableEntry{Qt::Key_Return, KeyPlace::any, LogicalKeys::enter, "Enter"},
    KeyTableEntry{Qt::Key_Escape, KeyPlace::any, LogicalKeys::escape, "Escape"},
    KeyTableEntry{Qt::Key_Delete, KeyPlace::any, LogicalKeys::deleteKey, "Delete"},

    KeyTableEntry{Qt::Key_AltGr, KeyPlace::any, 0x100000103, "Alt Graph"},
    KeyTableEntry{Qt::Key_CapsLock, KeyPlace::any, 0x100000104, "Caps Lock"},
    KeyTableEntry{Qt::Key_NumLock, KeyPlace::any, 0x10000010A, "Num Lock"},
    KeyTableEntry{Qt::Key_ScrollLock, KeyPlace::any, 0x10000010C, "Scroll Lock"},

    KeyTableEntry{Qt::Key_Down, KeyPlace::any, 0x100000301, "Arrow Down"},
    KeyTableEntry{Qt::Key_Left, KeyPlace::any, 0x100000302, "Arrow Left"},
    KeyTableEntry{Qt::Key_Right, KeyPlace::any, 0x100000303, "Arrow Right"},
    KeyTableEntry{Qt::Key_Up, KeyPlace::any, LogicalKeys::arrowUp, "Arrow Up"},
    KeyTableEntry{Qt::Key_End, KeyPlace::any, 0x100000305, "End"},
    KeyTableEntry{Qt::Key_Home, KeyPlace::any, 0x100000306, "Home"},
    KeyTableEntry{Qt::Key_PageDown, KeyPlace::any, 0x100000307, "Page Down"},
    KeyTableEntry{Qt::Key_PageUp, KeyPlace::any, 0x100000308, "Page Up"},

    KeyTableEntry{Qt::Key_Clear, KeyPlace::any, 0x100000401, "Clear"},
    KeyTableEntry{Qt::Key_Copy, KeyPlace::any, 0x100000402, "Copy"},
    KeyTableEntry{Qt::Key_Cut, KeyPlace::any, 0x100000404, "Cut"},
    KeyTableEntry{Qt::Key_Insert, KeyPlace::any, 0x100000407, "Insert"},
    KeyTableEntry{Qt::Key_Paste, KeyPlace::any, 0x100000408, "Paste"},
    KeyTableEntry{Qt::Key_Redo, KeyPlace::any, 0x100000409, "Redo"},
    KeyTableEntry{Qt::Key_Undo, KeyPlace::any, 0x10000040A, "Undo"},

    KeyTableEntry{Qt::Key_Menu, KeyPlace::any, 0x100000505, "Context Menu"},
    KeyTableEntry{Qt::Key_Help, KeyPlace::any, 0x100000508, "Help"},
    KeyTableEntry{Qt::Key_Pause, KeyPlace::any, 0x100000509, "Pause"},
    KeyTableEntry{Qt::Key_Print, KeyPlace::any, 0x100000608, "Print Screen"},

    KeyTableEntry{Qt::Key_F1, KeyPlace::any, functionKey(1), "F1"},
    KeyTableEntry{Qt::Key_F2, KeyPlace::any, functionKey(2), "F2"},
    KeyTableEntry{Qt::Key_F3, KeyPlace::any, functionKey(3), "F3"},
    KeyTableEntry{Qt::Key_F4, KeyPlace::any, functionKey(4), "F4"},
    KeyTableEntry{Qt::Key_F5, KeyPlace::any, functionKey(5), "F5"},
    KeyTableEntry{Qt::Key_F6, KeyPlace::any, functionKey(6), "F6"},
    KeyTableEntry{Qt::Key_F7, KeyPlace::any, functionKey(7), "F7"},
    KeyTableEntry{Qt::Key_F8, KeyPlace::any, functionKey(8), "F8"},
    KeyTableEntry{Qt::Key_F9, KeyPlace::any, functionKey(9), "F9"},
    KeyTableEntry{Qt::Key_F10, KeyPlace::any, functionKey(10), "F10"},
    KeyTableEntry{Qt::Key_F11, KeyPlace::any, functionKey(11), "F11"},
    KeyTableEntry{Qt::Key_F12, KeyPlace::any, functionKey(12), "F12"},
    KeyTableEntry{Qt::Key_F13, KeyPlace::any, functionKey(13), "F13"},
    KeyTableEntry{Qt::Key_F14, KeyPlace::any, functionKey(14), "F14"},
    KeyTableEntry{Qt::Key_F15, KeyPlace::any, functionKey(15), "F15"},
    KeyTableEntry{Qt::Key_F16, KeyPlace::any, functionKey(16), "F16"},
    KeyTableEntry{Qt::Key_F17, KeyPlace::any, functionKey(17), "F17"},
    KeyTableEntry{Qt::Key_F18, KeyPlace::any, functionKey(18), "F18"},
    KeyTableEntry{Qt::Key_F19, KeyPlace::any, functionKey(19), "F19"},
    KeyTableEntry{Qt::Key_F20, KeyPlace::any, functionKey(20), "F20"},
    KeyTableEntry{Qt::Key_F21, KeyPlace::any, functionKey(21), "F21"},
    KeyTableEntry{Qt::Key_F22, KeyPlace::any, functionKey(22), "F22"},
    KeyTableEntry{Qt::Key_F23, KeyPlace::any, functionKey(23), "F23"},
    KeyTableEntry{Qt::Key_F24, KeyPlace::any, functionKey(24), "F24"},
    KeyTableEntry{Qt::Key_F25, KeyPlace::any, functionKey(25), "F25"},
    KeyTableEntry{Qt::Key_F26, KeyPlace::any, functionKey(26), "F26"},
    KeyTableEntry{Qt::Key_F27, KeyPlace::any, functionKey(27), "F27"},
    KeyTableEntry{Qt::Key_F28, KeyPlace::any, functionKey(28), "F28"},
    KeyTableEntry{Qt::Key_F29, KeyPlace::any, functionKey(29), "F29"},
    KeyTableEntry{Qt::Key_F30, KeyPlace::any, functionKey(30), "F30"},
    KeyTableEntry{Qt::Key_F31, KeyPlace::any, functionKey(31), "F31"},
    KeyTableEntry{Qt::Key_F32, KeyPlace::any, functionKey(32), "F32"},
    KeyTableEntry{Qt::Key_F33, KeyPlace::any, functionKey(33), "F33"},
    KeyTableEntry{Qt::Key_F34, KeyPlace::any, functionKey(34), "F34"},
    KeyTableEntry{Qt::Key_F35, KeyPlace::any, functionKey(35), "F35"},

    KeyTableEntry{Qt::Key_MediaPlay, KeyPlace::any, 0x100000A01, "Media Play"},
    KeyTableEntry{Qt::Key_MediaPause, KeyPlace::any, 0x100000A02, "Media Pause"},
    KeyTableEntry{Qt::Key_MediaTogglePlayPause, KeyPlace::any, 0x100000A03, "Media Play Pause"},
    KeyTableEntry{Qt::Key_MediaStop, KeyPlace::any, 0x100000A04, "Media Stop"},
    KeyTableEntry{Qt::Key_MediaNext, KeyPlace::any, 0x100000A05, "Media Track Next"},
    KeyTableEntry{Qt::Key_MediaPrevious, KeyPlace::any, 0x100000A06, "Media Track Previous"},
    KeyTableEntry{Qt::Key_VolumeDown, KeyPlace::any, 0x100000A07, "Audio Volume Down"},
    KeyTableEntry{Qt::Key_VolumeUp, KeyPlace::any, 0x100000A08, "Audio Volume Up"},
    KeyTableEntry{Qt::Key_VolumeMute, KeyPlace::any, 0x100000A09, "Audio Volume Mute"},

    KeyTableEntry{Qt::Key_Back, KeyPlace::any, 0x100000C01, "Browser Back"},
    KeyTableEntry{Qt::Key_Forward, KeyPlace::any, 0x100000C02, "Browser Forward"},
    KeyTableEntry{Qt::Key_Refresh, KeyPlace::any, 0x100000C03, "Browser Refresh"},
    KeyTableEntry{Qt::Key_Search, KeyPlace::any, 0x100000C04, "Browser Search"},
    KeyTableEntry{Qt::Key_HomePage, KeyPlace::any, 0x100000C05, "Browser Home"},
    KeyTableEntry{Qt::Key_Favorites, KeyPlace::any, 0x100000C06, "Browser Favorites"},
    KeyTableEntry{Qt::Key_Stop, KeyPlace::any, 0x100000C07, "Browser Stop"},

    // Modifiers: Qt has one code per modifier; the native codes tell the side when known.
    KeyTableEntry{Qt::Key_Control, KeyPlace::left, LogicalKeys::controlLeft, "Control Left"},
    KeyTableEntry{Qt::Key_Control, KeyPlace::right, LogicalKeys::controlRight, "Control Right"},
    KeyTableEntry{Qt::Key_Control, KeyPlace::any, LogicalKeys::control, "Control"},
    KeyTableEntry{Qt::Key_Shift, KeyPlace::left, LogicalKeys::shiftLeft, "Shift Left"},
    KeyTableEntry{Qt::Key_Shift, KeyPlace::right, LogicalKeys::shiftRight, "Shift Right"},
    KeyTableEntry{Qt::Key_Shift, KeyPlace::any, LogicalKeys::shift, "Shift"},
    KeyTableEntry{Qt::Key_Alt, KeyPlace::left, LogicalKeys::altLeft, "Alt Left"},
    KeyTableEntry{Qt::Key_Alt, KeyPlace::right, LogicalKeys::altRight, "Alt Right"},
    KeyTableEntry{Qt::Key_Alt, KeyPlace::any, LogicalKeys::alt, "Alt"},
    KeyTableEntry{Qt::Key_Meta, KeyPlace::left, LogicalKeys::metaLeft, "Meta Left"},
    KeyTableEntry{Qt::Key_Meta, KeyPlace::right, LogicalKeys::metaRight, "Meta Right"},
    KeyTableEntry{Qt::Key_Meta, KeyPlace::any, LogicalKeys::meta, "Meta"},
    KeyTableEntry{Qt::Key_Super_L, KeyPlace::any, LogicalKeys::metaLeft, "Meta Left"},
    KeyTableEntry{Qt::Key_Super_R, KeyPlace::any, LogicalKeys::metaRight, "Meta Right"},

    // Keypad: Qt reports the character with the keypad flag; Enter always comes as Key_Enter.
    // With Num Lock off the keypad sends navigation keys, which map to the keys above.
    KeyTableEntry{Qt::Key_Enter, KeyPlace::any, LogicalKeys::numpadEnter, "Numpad Enter"},
    KeyTableEntry{Qt::Key_Asterisk, KeyPlace::keypad, keypadKey('*'), "Numpad Multiply"},
    KeyTableEntry{Qt::Key_Plus, KeyPlace::keypad, keypadKey('+'), "Numpad Add"},
    KeyTableEntry{Qt::Key_Comma, KeyPlace::keypad, keypadKey(','), "Numpad Comma"},
    KeyTableEntry{Qt::Key_Minus, KeyPlace::keypad, keypadKey('-'), "Numpad Subtract"},
    KeyTableEntry{Qt::Key_Period, KeyPlace::keypad, keypadKey('.'), "Numpad Decimal"},
    KeyTableEntry{Qt::Key_Slash, KeyPlace::keypad, keypadKey('/'), "Numpad Divide"},
    KeyTableEntry{Qt::Key_0, KeyPlace::keypad, keypadKey('0'), "Numpad 0"},
    KeyTableEntry{Qt::Key_1, KeyPlace::keypad, keypadKey('1'), "Numpad 1"},
    KeyTableEntry{Qt::Key_2, KeyPlace::keypad, keypadKey('2'), "Numpad 2"},
    KeyTableEntry{Qt::Key_3, KeyPlace::keypad, keypadKey('3'), "Numpad 3"},
    KeyTableEntry{Qt::Key_4, KeyPlace::keypad, keypadKey('4'), "Numpad 4"},
    KeyTableEntry{Qt::Key_5, KeyPlace::keypad, keypadKey('5'), "Numpad 5"},
    KeyTableEntry{Qt::Key_6, KeyPlace::keypad, keypadKey('6'), "Numpad 6"},
    KeyTableEntry{Qt::Key_7, KeyPlace::keypad, keypadKey('7'), "Numpad 7"},
    KeyTableEntry{Qt::Key_8, KeyPlace::keypad, keypadKey('8'), "Numpad 8"},
    KeyTableEntry{Qt::Key_9, KeyPlace::keypad, keypadKey('9'), "Numpad 9"},
    KeyTableEntry{Qt::Key_Equal, KeyPlace::keypad, keypadKey('='), "Numpad Equal"},
};

// Qt codes below this are characters (Unicode code points); special keys lie above.
constexpr int firstSpecialQtKey = 0x01000000;

// The side of a modifier key, from the native codes the window system sent with the event.
KeyPlace modifierSide(const QKeyEvent& event)
{
#ifdef Q_OS_WIN
    switch (event.nativeVirtualKey()) {
    case 0xA0: case 0xA2: case 0xA4: case 0x5B: // VK_LSHIFT, VK_LCONTROL, VK_LMENU, VK_LWIN
        return KeyPlace::left;
    case 0xA1: case 0xA3: case 0xA5: case 0x5C: // VK_RSHIFT, VK_RCONTROL, VK_RMENU, VK_RWIN
        return KeyPlace::right;
    default:
        break;
    }
    switch (event.nativeScanCode()) { // scan codes with the extended-key bit (0x100)
    case 0x2A: case 0x1D: case 0x38: case 0x15B:
        return KeyPlace::left;
    case 0x36: case 0x11D: case 0x138: case 0x15C:
        return KeyPlace::right;
    default:
        return KeyPlace::any;
    }
#else
    switch (event.nativeVirtualKey()) { // X keysyms (X11 and Wayland)
    case 0xFFE1: case 0xFFE3: case 0xFFE7: case 0xFFE9: case 0xFFEB: // Shift_L ... Super_L
        return KeyPlace::left;
    case 0xFFE2: case 0xFFE4: case 0xFFE8: case 0xFFEA: case 0xFFEC: // Shift_R ... Super_R
        return KeyPlace::right;
    default:
        return KeyPlace::any;
    }
#endif
}

const KeyTableEntry* findEntry(int qtKey, KeyPlace place)
{
    for (const auto& entry : keyTable) {
        if (entry.qtKey == qtKey && entry.place == place)
            return &entry;
    }
    return nullptr;
}

const KeyTableEntry* findEntry(LogicalKey key)
{
    for (const auto& entry : keyTable) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

bool isCharacterKey(LogicalKey key)
{
    if (key < 0x20 || key > 0x10FFFF)
        return false;
    const auto codePoint = char32_t(key);
    return QChar::isPrint(codePoint) && QChar::toLower(codePoint) == codePoint;
}

bool isOtherQtKey(LogicalKey key)
{
    return key >= otherQtKeysPlane + firstSpecialQtKey && key < otherQtKeysPlane + Qt::Key_unknown;
}

// The unshifted character of a key whose shifted symbol Qt reported (Shift+1 comes as "!"). Qt's
// key events carry no layout-independent code for the key itself, so this follows the common US
// layout; a symbol that another layout types without Shift arrives without Shift and stays.
char32_t unshiftedSymbol(char32_t character)
{
    static constexpr std::pair<char32_t, char32_t> shiftedSymbols[] = {
        {U'!', U'1'}, {U'@', U'2'}, {U'#', U'3'}, {U'$', U'4'},  {U'%', U'5'},  {U'^', U'6'},  {U'&', U'7'},
        {U'*', U'8'}, {U'(', U'9'}, {U')', U'0'}, {U'_', U'-'},  {U'+', U'='},  {U'{', U'['},  {U'}', U']'},
        {U'|', U'\\'}, {U':', U';'}, {U'"', U'\''}, {U'<', U','}, {U'>', U'.'}, {U'?', U'/'}, {U'~', U'`'},
    };
    for (const auto& [shifted, plain] : shiftedSymbols) {
        if (shifted == character)
            return plain;
    }
    return character;
}

} // namespace

LogicalKey logicalKeyFromKeyEvent(const QKeyEvent& event)
{
    const int qtKey = event.key();
    // The most specific entry wins: keypad keys, then the side of a modifier, then any place.
    if (event.modifiers() & Qt::KeypadModifier) {
        if (const auto* entry = findEntry(qtKey, KeyPlace::keypad))
            return entry->key;
    }
    if (const KeyPlace side = modifierSide(event); side != KeyPlace::any) {
        if (const auto* entry = findEntry(qtKey, side))
            return entry->key;
    }
    if (const auto* entry = findEntry(qtKey, KeyPlace::any))
        return entry->key;
    if (qtKey > 0 && qtKey < firstSpecialQtKey) {
        // Character keys are stored by the character they type without Shift.
        const char32_t character = QChar::toLower(char32_t(qtKey));
        return (event.modifiers() & Qt::ShiftModifier) ? unshiftedSymbol(character) : character;
    }
    if (qtKey >= firstSpecialQtKey && qtKey < Qt::Key_unknown)
        return otherQtKeysPlane + LogicalKey(qtKey);
    return 0; // no key Qt could name
}

bool isKnownLogicalKey(LogicalKey key)
{
    return isCharacterKey(key) || findEntry(key) != nullptr || isOtherQtKey(key);
}

QString logicalKeyName(LogicalKey key)
{
    if (const auto* entry = findEntry(key))
        return QString::fromLatin1(entry->name);
    if (isCharacterKey(key)) {
        const auto codePoint = char32_t(key);
        return QString::fromUcs4(&codePoint, 1);
    }
    if (isOtherQtKey(key))
        return QKeySequence(int(key - otherQtKeysPlane)).toString(QKeySequence::NativeText);
    return {};
}
