#pragma once

#include <QString>
#include <QtGlobal>

class QKeyEvent;

// A logical key: what a key means, independent of where it sits on the keyboard. Keys are
// identified by a 64-bit number that is stored in the preferences (shortcut bindings), so the
// values never change between runs:
//   - keys that type a printable character: the Unicode code point of the unshifted,
//     lower-case character (A is 0x61, Space is 0x20);
//   - every other key: a value above 0x100000000, listed in the key table in logical_keys.cpp.
using LogicalKey = quint64;

namespace LogicalKeys {
inline constexpr LogicalKey space = 0x20;
inline constexpr LogicalKey keyA = 0x61;
inline constexpr LogicalKey keyO = 0x6F;
inline constexpr LogicalKey keyZ = 0x7A;
inline constexpr LogicalKey backspace = 0x100000008;
inline constexpr LogicalKey tab = 0x100000009;
inline constexpr LogicalKey enter = 0x10000000D;
inline constexpr LogicalKey escape = 0x10000001B;
inline constexpr LogicalKey deleteKey = 0x10000007F;
inline constexpr LogicalKey f1 = 0x100000801;
inline constexpr LogicalKey arrowUp = 0x100000304;
// Modifier keys: left, right, and the generic key that stands for either side.
inline constexpr LogicalKey controlLeft = 0x200000100;
inline constexpr LogicalKey controlRight = 0x200000101;
inline constexpr LogicalKey shiftLeft = 0x200000102;
inline constexpr LogicalKey shiftRight = 0x200000103;
inline constexpr LogicalKey altLeft = 0x200000104;
inline constexpr LogicalKey altRight = 0x200000105;
inline constexpr LogicalKey metaLeft = 0x200000106;
inline constexpr LogicalKey metaRight = 0x200000107;
inline constexpr LogicalKey control = 0x2000001F0;
inline constexpr LogicalKey shift = 0x2000001F2;
inline constexpr LogicalKey alt = 0x2000001F4;
inline constexpr LogicalKey meta = 0x2000001F6;
inline constexpr LogicalKey numpadEnter = 0x20000020D;
inline constexpr LogicalKey numpad1 = 0x200000231;
} // namespace LogicalKeys

// The logical key of a key event (Qt's key code, the keypad flag and, for modifier keys, the
// native key codes that tell the left key from the right one). A character key is the character
// it types without Shift: Shift+1, which Qt reports as "!", is the key "1".
LogicalKey logicalKeyFromKeyEvent(const QKeyEvent& event);

// Whether some key has this identifier (stored bindings naming no key are ignored).
bool isKnownLogicalKey(LogicalKey key);

// The key's human-readable name: the character for character keys, the table's name otherwise;
// empty when the key is unknown.
QString logicalKeyName(LogicalKey key);
