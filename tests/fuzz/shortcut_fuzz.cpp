// A stored shortcut text ("settings.shortcut.*"). Whatever parses must read back the same.
#include "fuzz_target.h"
#include "utils/keyboard_shortcuts.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto binding = KeyboardShortcutBinding::tryParse(QString::fromUtf8(fuzzing::bytesOf(data, size)));
    if (!binding)
        return 0;
    if (KeyboardShortcutBinding::tryParse(binding->serialized()) != binding)
        std::abort();
    (void)binding->displayLabel();
    (void)keyboard_shortcuts_isModifierOnlyKey(binding->key);
    return 0;
}
