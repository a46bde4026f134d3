// The preferences file: opened, every setting read in its kind, then one change written, which
// copies and writes the whole file.
#include "fuzz_target.h"
#include "platform/preferences_store.h"
#include "support/await_task.h"
#include "utils/keyboard_shortcuts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The folder is made once per process and removed at exit; each input reuses the same path in it.
QString scratchFile()
{
    // In memory where the system offers it: every input is written and rewritten.
    static QTemporaryDir folder(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/quillmar-fuzz-XXXXXX")
                                                          : QDir::tempPath() + "/quillmar-fuzz-XXXXXX");
    return folder.filePath(QStringLiteral("preferences.json"));
}

// Catches per read, so one setting of the wrong kind does not hide the settings after it. Other
// exceptions pass through.
template <typename Read>
void readQuietly(Read read)
{
    try {
        (void)read();
    } catch (const PreferenceKindError&) {
    }
}

void readEverySetting(const JsonPreferencesStore& store)
{
    for (const char* key : {"settings.theme_mode", "settings.color_theme", "settings.theme_preset",
                            "settings.merge_strategy", "settings.photo_view_mode",
                            "settings.default_template_id", "settings.default_convention_id"})
        readQuietly([&] { return store.readText(QString::fromLatin1(key)); });
    readQuietly([&] { return store.readDouble(QStringLiteral("settings.photo_grid_size")); });
    readQuietly([&] { return store.readBool(QStringLiteral("settings.show_apply_confirmation")); });
    readQuietly([&] { return store.readBool(QStringLiteral("settings.show_full_error_details")); });
    readQuietly([&] { return store.readTextList(QStringLiteral("settings.error_log")); });
    for (const auto command : photoShortcutCommands()) {
        // Parsing sits inside the callback so that it runs on whatever text the store returned.
        readQuietly([&] {
            const auto text = store.readText(QStringLiteral("settings.shortcut.") + enumName(command));
            return KeyboardShortcutBinding::tryParse(text);
        });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Must come before the first awaitTask, which needs an event loop.
    fuzzing::ensureApplication();
    const QString path = scratchFile();
    {
        // The inner scope closes the file, and so flushes it, before the store opens the same
        // path.
        QFile file(path);
        // Going on would test an earlier input's content instead of this one.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            abort();
        file.write(fuzzing::bytesOf(data, size));
    }
    JsonPreferencesStore store(path);
    try {
        testing_support::awaitTask(store.open());
        readEverySetting(store);
    } catch (const PlatformError&) {
        // Cannot be opened: the next change replaces the file.
    }
    // Outside the try on purpose: a change has to succeed even after a failed open, so an
    // exception here escapes as a finding.
    testing_support::awaitTask(store.writeText(QStringLiteral("settings.theme_preset"), QStringLiteral("dark")));
    // A second store has to load the written file itself, so it cannot answer from the first one's
    // memory. Its open is not guarded either, since the file now comes from the store.
    JsonPreferencesStore reopened(path);
    testing_support::awaitTask(reopened.open());
    readEverySetting(reopened);
    return 0;
}
