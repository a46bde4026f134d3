/*
 * Runs the settings controller on a real JSON file and compares its state, the keys and values in
 * the file, and what a second controller on the same file loads. The fixture supplies the file
 * path, the controllers and a clock whose readings are queued in times and counted in clockReads.
 * A controller starts loading by itself when it is made, so stored content must be written before
 * that, and tests of loaded values wait for isLoaded. Awaiting a setter includes its write, so the
 * file can be checked straight afterwards.
 */
#include "settings_test_support.h"
#include "support/await_task.h"
#include "support/test_files.h"
#include "support/test_registry.h"

#include <QCoro/QCoroTask>
#include <QRegularExpression>
#include <QTest>

#include <nlohmann/json.hpp>

using testing_support::awaitTask;
using testing_support::readFile;
using testing_support::writeFile;

// Test data columns are held in QVariant, which needs the enum as a known meta type.
Q_DECLARE_METATYPE(AppThemePreset)

namespace {

// The ordered form keeps the keys as they stand in the file; the plain json type would sort them.
// Text that is not JSON makes parse throw.
nlohmann::ordered_json storedJson(const QString& path)
{
    const QByteArray bytes = readFile(path);
    return nlohmann::ordered_json::parse(bytes.begin(), bytes.end());
}

// Keys come in file order, so comparing the result with a list also fixes their order.
QStringList storedKeys(const QString& path)
{
    // items() refers to the object it is called on, so the parsed JSON needs a name that outlives
    // the loop.
    const auto stored = storedJson(path);
    QStringList keys;
    for (const auto& [key, value] : stored.items())
        keys << QString::fromStdString(key);
    return keys;
}

} // namespace

// Tests that need a store each create their own, so none depends on what another has saved or on
// the order in which they run.
class AppSettingsControllerTest : public QObject {
    Q_OBJECT

private slots:
    void emptyStoreLoadsEveryDefault()
    {
        SettingsFixture fixture;
        auto controller = fixture.controller();
        // Loading is asynchronous; QTRY_VERIFY runs the event loop until the flag is set or its
        // time limit passes.
        QTRY_VERIFY(controller->state().isLoaded);
        const AppSettingsState& state = controller->state();
        QCOMPARE(state.themeMode, ThemeMode::system);
        QCOMPARE(state.colorTheme, AppColorTheme::defaultBlue);
        QCOMPARE(state.themePreset, AppThemePreset::system);
        QCOMPARE(state.mergeStrategy, MetadataMergeStrategy::mergeOverwrite);
        QCOMPARE(state.photoViewMode, PhotoViewMode::grid);
        QCOMPARE(state.photoGridSize, 220.0);
        QCOMPARE(state.showApplyConfirmation, true);
        QCOMPARE(state.showFullErrorDetails, false);
        QVERIFY(state.errorLog.isEmpty());
        QCOMPARE(state.defaultTemplateId, std::nullopt);
        QCOMPARE(state.defaultConventionId, std::nullopt);
        // A loaded state has an entry for each of the six commands even when the file holds none.
        QVERIFY(state.keyboardShortcuts == defaultKeyboardShortcuts());
        QCOMPARE(int(state.keyboardShortcuts.size()), 6);
        // Loading reads only: nothing was written.
        QVERIFY(!QFile::exists(fixture.path));
    }

    void storedValuesLoad()
    {
        SettingsFixture fixture;
        // Valid values here differ from the defaults, so a key that was not read would show up as
        // its default.
        writeFile(fixture.path, R"({
            "settings.shortcut.apply": "4294969345|0|0|1|0",
            "settings.merge_strategy": "replaceAll",
            "settings.photo_view_mode": "list",
            "settings.photo_grid_size": 300.5,
            "settings.show_apply_confirmation": false,
            "settings.show_full_error_details": true,
            "settings.error_log": ["2025-03-14T09:26:53.589  b", "2025-03-14T09:26:52.100  a"],
            "settings.default_template_id": "tpl-1",
            "settings.default_convention_id": "conv-2",
            "settings.shortcut.selectAll": "not a binding",
            "settings.shortcut.pickPhotos": "112|1|0|0|1"
        })");
        auto controller = fixture.controller();
        QTRY_VERIFY(controller->state().isLoaded);
        const AppSettingsState& state = controller->state();
        QCOMPARE(state.mergeStrategy, MetadataMergeStrategy::replaceAll);
        QCOMPARE(state.photoViewMode, PhotoViewMode::list);
        QCOMPARE(state.photoGridSize, 300.5);
        QCOMPARE(state.showApplyConfirmation, false);
        QCOMPARE(state.showFullErrorDetails, true);
        QCOMPARE(state.errorLog, (QStringList{"2025-03-14T09:26:53.589  b", "2025-03-14T09:26:52.100  a"}));
        QCOMPARE(state.defaultTemplateId, std::optional<QString>("tpl-1"));
        QCOMPARE(state.defaultConventionId, std::optional<QString>("conv-2"));
        // Commands in command order; an unparsable text gives the default.
        QList<PhotoShortcutCommand> order;
        QStringList labels;
        // The file names apply first, but the order of iteration must follow
        // photoShortcutCommands.
        for (const auto& [command, binding] : state.keyboardShortcuts) {
            order << command;
            labels << binding.displayLabel();
        }
        const auto commands = photoShortcutCommands();
        QCOMPARE(order, QList<PhotoShortcutCommand>(commands.begin(), commands.end()));
        // A stored binding is the key code and four flags, of which the second field is Ctrl, the
        // fourth Alt and the fifth Shift. So 112|1|0|0|1 is code 112, the letter p, with Ctrl and
        // Shift: Ctrl+Shift+P.
        QCOMPARE(labels, (QStringList{"Ctrl+A", "Ctrl+Shift+A", "Delete", "Alt+F1", "Ctrl+Shift+P", "Ctrl+Z"}));
    }

    // A known stored preset decides first. Without one, a colour other than defaultBlue does, then
    // the mode, and system is what remains. The rows take these ranks one by one.
    void themePresetMigration_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<AppThemePreset>("preset");
        QTest::newRow("navy colour") << R"({"settings.color_theme": "navy"})" << AppThemePreset::navyBlue;
        QTest::newRow("charcoal colour") << R"({"settings.color_theme": "charcoal"})" << AppThemePreset::charcoalGray;
        QTest::newRow("light mode") << R"({"settings.theme_mode": "light"})" << AppThemePreset::light;
        QTest::newRow("dark mode") << R"({"settings.theme_mode": "dark"})" << AppThemePreset::dark;
        // Both older keys carry a choice here; charcoal outranks dark.
        QTest::newRow("colour before mode")
            << R"({"settings.theme_mode": "dark", "settings.color_theme": "charcoal"})"
            << AppThemePreset::charcoalGray;
        // These two values express no preference of their own, so the result is the system preset.
        QTest::newRow("default colour, system mode")
            << R"({"settings.theme_mode": "system", "settings.color_theme": "defaultBlue"})"
            << AppThemePreset::system;
        // The preset contradicts both older keys, which are then not consulted.
        QTest::newRow("explicit preset wins")
            << R"({"settings.theme_preset": "light", "settings.theme_mode": "dark", "settings.color_theme": "navy"})"
            << AppThemePreset::light;
        // "Dark" is not the name "dark", so both keys count as unknown and nothing is left to
        // derive from.
        QTest::newRow("names are case-sensitive")
            << R"({"settings.theme_preset": "Dark", "settings.theme_mode": "Dark"})" << AppThemePreset::system;
        // An unknown name does not end in the default: the older keys are still asked, and the
        // dark mode gives dark.
        QTest::newRow("unknown preset falls back to derived")
            << R"({"settings.theme_preset": "sepia", "settings.theme_mode": "dark"})" << AppThemePreset::dark;
    }

    void themePresetMigration()
    {
        QFETCH(QString, stored);
        QFETCH(AppThemePreset, preset);
        SettingsFixture fixture;
        writeFile(fixture.path, stored.toUtf8());
        auto controller = fixture.controller();
        QTRY_VERIFY(controller->state().isLoaded);
        QCOMPARE(controller->state().themePreset, preset);
    }

    // A stored size is clamped to 140 to 360 and not rejected: 500 loads as 360, 100.5 as 140, and
    // 187.25 stays.
    void gridSize_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("loaded");
        QTest::newRow("above the range") << "500.0" << 360.0;
        QTest::newRow("below the range") << "100.5" << 140.0;
        QTest::newRow("inside") << "187.25" << 187.25;
        // JSON keeps 300 and 300.0 apart as integer and float; both must load as a size.
        QTest::newRow("whole number") << "300" << 300.0;
        QTest::newRow("bounds") << "140.0" << 140.0;
    }

    void gridSize()
    {
        QFETCH(QString, stored);
        QFETCH(double, loaded);
        SettingsFixture fixture;
        // The row's text is inserted without quotes, so it decides whether the file holds an
        // integer or a decimal number.
        writeFile(fixture.path, ("{\"settings.photo_grid_size\": " + stored + "}").toUtf8());
        auto controller = fixture.controller();
        QTRY_VERIFY(controller->state().isLoaded);
        QCOMPARE(controller->state().photoGridSize, loaded);
    }

    // The history limits load within their range (defaults 20 batches and 4 GiB), are set and
    // stored clamped, and become the batch's limits in bytes.
    void historyLimits_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("batches");
        QTest::addColumn<int>("gibibytes");
        QTest::newRow("none stored") << "{}" << 20 << 4;
        QTest::newRow("inside") << R"({"settings.history_batch_limit": 7, "settings.history_copy_limit_gib": 12})"
                                << 7 << 12;
        // Each limit is pulled to its nearest bound: 0 batches become 1, and 5000 GiB become 1024.
        QTest::newRow("outside") << R"({"settings.history_batch_limit": 0, "settings.history_copy_limit_gib": 5000})"
                                 << 1 << 1024;
    }

    void historyLimits()
    {
        QFETCH(QString, stored);
        QFETCH(int, batches);
        QFETCH(int, gibibytes);
        SettingsFixture fixture;
        writeFile(fixture.path, stored.toUtf8());
        auto controller = fixture.controller();
        QTRY_VERIFY(controller->state().isLoaded);
        QCOMPARE(controller->state().historyBatchLimit, batches);
        QCOMPARE(controller->state().historyCopyLimitGiB, gibibytes);
        QCOMPARE(controller->state().historyLimits().maxBatches, batches);
        // Widening before the shift matters: 4 << 30 is 4294967296, which no longer fits a 32-bit
        // int.
        QCOMPARE(controller->state().historyLimits().maxCopyBytes, qint64(gibibytes) << 30);

        // The setters clamp at the opposite ends from the row above: 500 batches become 100, and 0
        // GiB becomes 1.
        awaitTask(controller->setHistoryBatchLimit(500));
        awaitTask(controller->setHistoryCopyLimitGiB(0));
        QCOMPARE(controller->state().historyBatchLimit, 100);
        QCOMPARE(controller->state().historyCopyLimitGiB, 1);
        // The file must hold the clamped number, not the one passed in. Reading it as a double
        // accepts an integer as well as a decimal number.
        QCOMPARE(storedJson(fixture.path)["settings.history_batch_limit"].get<double>(), 100.0);
        QCOMPARE(storedJson(fixture.path)["settings.history_copy_limit_gib"].get<double>(), 1.0);
        awaitTask(controller->setHistoryBatchLimit(3));
        // The second controller knows only the file, so it finds the 3 just stored and the clamped
        // 1 from before.
        auto restarted = fixture.controller();
        QTRY_VERIFY(restarted->state().isLoaded);
        QCOMPARE(restarted->state().historyBatchLimit, 3);
        QCOMPARE(restarted->state().historyCopyLimitGiB, 1);
    }

    // RAW metadata goes to sidecars named NAME.xmp and keeps the original name, until changed;
    // a change survives a new start.
    void rawHandlingDefaultsAndPersists()
    {
        SettingsFixture fixture;
        {
            // The inner block ends the first controller before the second is made, as leaving the
            // program would.
            auto controller = fixture.controller();
            QTRY_VERIFY(controller->state().isLoaded);
            // Compares with a default-made RawHandling first; the next lines pin down what those
            // defaults are, so changing them in the type fails here.
            QVERIFY(controller->state().rawHandling == RawHandling{});
            QCOMPARE(controller->state().rawHandling.target, RawMetadataTarget::sidecar);
            QCOMPARE(controller->state().rawHandling.sidecarNaming, SidecarNaming::baseName);
            QVERIFY(controller->state().rawHandling.preserveOriginalName);
            // Each field is set to something other than its default, so one that was not stored
            // would come back as the default and be noticed.
            awaitTask(controller->setRawHandling(RawHandling{.target = RawMetadataTarget::rawFile,
                                                             .sidecarNaming = SidecarNaming::withExtension,
                                                             .preserveOriginalName = false}));
            // The target is stored as the text raw_file, which differs from the enumerator's
            // spelling. Changing it would make existing files unreadable for this key.
            QCOMPARE(QString::fromStdString(storedJson(fixture.path)["settings.raw_metadata_target"].get<std::string>()),
                     QStringLiteral("raw_file"));
        }
        auto reloaded = fixture.controller();
        QTRY_VERIFY(reloaded->state().isLoaded);
        QCOMPARE(reloaded->state().rawHandling.target, RawMetadataTarget::rawFile);
        QCOMPARE(reloaded->state().rawHandling.sidecarNaming, SidecarNaming::withExtension);
        QVERIFY(!reloaded->state().rawHandling.preserveOriginalName);
    }

    // Clamping comes before both the state and the file, so the two agree: 100 gives 140 in each,
    // and 1000 gives 360.
    void setPhotoGridSizeClampsAndStores()
    {
        SettingsFixture fixture;
        auto controller = fixture.controller();
        awaitTask(controller->setPhotoGridSize(100));
        QCOMPARE(controller->state().photoGridSize, 140.0);
        const auto stored = storedJson(fixture.path)["settings.photo_grid_size"];
        // A whole size must still be written as a decimal number, 140.0 and not 140.
        QVERIFY(stored.is_number_float());
        QCOMPARE(stored.get<double>(), 140.0);
        awaitTask(controller->setPhotoGridSize(1000));
        QCOMPARE(controller->state().photoGridSize, 360.0);
        QCOMPARE(storedJson(fixture.path)["settings.photo_grid_size"].get<double>(), 360.0);
    }

    // A value of the wrong JSON kind is treated more strictly than an unknown name or a number out
    // of range: it is not replaced by a default, but fails the whole load.
    void wrongKindStopsLoading_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("key");
        QTest::newRow("number under a text key") << R"({"settings.theme_preset": 3})" << "settings.theme_preset";
        // Digits inside a string are not converted to a number.
        QTest::newRow("text under the grid size") << R"({"settings.photo_grid_size": "220"})"
                                                  << "settings.photo_grid_size";
        QTest::newRow("text under a boolean key") << R"({"settings.show_apply_confirmation": "true"})"
                                                  << "settings.show_apply_confirmation";
        // One element of the wrong kind rejects the whole list, including the valid "a".
        QTest::newRow("numbers in the error log") << R"({"settings.error_log": ["a", 2]})"
                                                  << "settings.error_log";
        QTest::newRow("number under a shortcut") << R"({"settings.shortcut.pickPhotos": 111})"
                                                 << "settings.shortcut.pickPhotos";
        // Null is not the same as a missing key, so clearing a default has to remove its key.
        QTest::newRow("null under a default id") << R"({"settings.default_template_id": null})"
                                                 << "settings.default_template_id";
    }

    void wrongKindStopsLoading()
    {
        QFETCH(QString, stored);
        QFETCH(QString, key);
        SettingsFixture fixture;
        writeFile(fixture.path, stored.toUtf8());
        // Must come before the controller is made, since the load that warns starts there. QTest
        // also fails the test if the message does not arrive, so this checks that the warning
        // names the key.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Failed to load settings: .*" + QRegularExpression::escape(key)));
        auto controller = fixture.controller();
        QCOMPARE(controller->state().isLoaded, false);
        // The failed load leaves a plain default state, not a partly filled one.
        QVERIFY(controller->state() == AppSettingsState{});
        // An explicit load passes the error to its caller, while the one started by the controller
        // itself only logs the warning.
        QVERIFY_THROWS_EXCEPTION(PreferenceKindError, awaitTask(controller->load()));
        QCOMPARE(controller->state().isLoaded, false);
    }

    void errorLogKeepsTwentyNewestFirst()
    {
        SettingsFixture fixture;
        // One clock reading for each message, with seconds 0 to 24, so problem n carries second n
        // - 1.
        for (int i = 0; i < 25; ++i)
            fixture.times << at(QDate(2025, 3, 14), QTime(9, 26, i, 589), 793);
        auto controller = fixture.controller();
        for (int i = 1; i <= 25; ++i)
            awaitTask(controller->recordError(QStringLiteral("problem %1").arg(i)));
        const QStringList log = controller->state().errorLog;
        // Of 25 messages the oldest five, problems 1 to 5, are dropped. The last one kept is
        // problem 6, stamped with second 05.
        QCOMPARE(log.size(), 20);
        QCOMPARE(log.first(), QStringLiteral("2025-03-14T09:26:24.589793  problem 25"));
        QCOMPARE(log.last(), QStringLiteral("2025-03-14T09:26:05.589793  problem 6"));
        // Persisted as it is held, and read back by the next start.
        auto next = fixture.controller();
        QTRY_VERIFY(next->state().isLoaded);
        QCOMPARE(next->state().errorLog, log);
    }

    // An entry is the time, two spaces and the message. Milliseconds always have three digits, and
    // microseconds add three more only when they are not zero.
    void errorLogTimestamp_data()
    {
        QTest::addColumn<LocalTimestamp>("time");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("entry");
        QTest::newRow("microseconds") << at(QDate(2025, 3, 14), QTime(9, 26, 53, 589), 793) << "x"
                                      << "2025-03-14T09:26:53.589793  x";
        QTest::newRow("no microseconds") << at(QDate(2025, 3, 14), QTime(9, 26, 53, 589), 0) << "x"
                                         << "2025-03-14T09:26:53.589  x";
        QTest::newRow("whole second") << at(QDate(2025, 12, 1), QTime(23, 0, 0, 0), 0) << "x"
                                      << "2025-12-01T23:00:00.000  x";
        // Both parts are padded separately: 0 ms and 5 µs give .000005.
        QTest::newRow("microseconds only") << at(QDate(2025, 1, 2), QTime(3, 4, 5, 0), 5) << "x"
                                           << "2025-01-02T03:04:05.000005  x";
        // The message's own two spaces follow the two of the separator, which makes four.
        QTest::newRow("message kept as given") << at(QDate(2025, 1, 2), QTime(3, 4, 5, 7), 40) << "  y "
                                               << "2025-01-02T03:04:05.007040    y ";
        // A single empty message is still recorded, whereas recordErrors drops blank ones.
        QTest::newRow("empty message") << at(QDate(2025, 1, 2), QTime(3, 4, 5, 7), 0) << ""
                                       << "2025-01-02T03:04:05.007  ";
    }

    void errorLogTimestamp()
    {
        QFETCH(LocalTimestamp, time);
        QFETCH(QString, message);
        QFETCH(QString, entry);
        SettingsFixture fixture;
        fixture.times << time;
        auto controller = fixture.controller();
        awaitTask(controller->recordError(message));
        QCOMPARE(controller->state().errorLog, QStringList{entry});
    }

    void systemClockTimestampForm()
    {
        const QString text = currentLocalTimestamp().toIsoString();
        // The real clock has no predictable value, so only the form is checked. The fraction has
        // three or six digits, nothing between.
        QVERIFY2(QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(\d{3})?$)").match(text).hasMatch(),
                 qPrintable(text));
    }

    void recordErrorsTrimsDropsBlanksAndStampsOnce()
    {
        SettingsFixture fixture;
        // Three readings are queued but only two may be used. The third would be taken if a batch
        // read the clock for each message or for blank input.
        fixture.times << at(QDate(2025, 3, 14), QTime(8, 0, 0, 1), 0)
                      << at(QDate(2025, 3, 14), QTime(9, 0, 0, 2), 3)
                      << at(QDate(2025, 3, 14), QTime(10, 0, 0, 4), 0);
        auto controller = fixture.controller();
        awaitTask(controller->recordError("older"));
        // Both surviving messages share the single reading of 09:00, trimmed and in the order
        // given, above the older entry.
        awaitTask(controller->recordErrors({"  a  ", "", "b", " \t "}));
        QCOMPARE(fixture.clockReads, 2);
        const QStringList expected{
            "2025-03-14T09:00:00.002003  a",
            "2025-03-14T09:00:00.002003  b",
            "2025-03-14T08:00:00.001  older",
        };
        QCOMPARE(controller->state().errorLog, expected);

        // Only blank messages: no entry, no clock reading, nothing stored.
        const QByteArray before = readFile(fixture.path);
        // A copy, so that it can be compared after the calls below.
        const AppSettingsState stateBefore = controller->state();
        awaitTask(controller->recordErrors({"", "   ", "\n"}));
        awaitTask(controller->recordErrors({}));
        QVERIFY(controller->state() == stateBefore);
        QCOMPARE(fixture.clockReads, 2);
        QCOMPARE(readFile(fixture.path), before);
    }

    void recordErrorsKeepsTwenty()
    {
        SettingsFixture fixture;
        auto controller = fixture.controller();
        awaitTask(controller->recordError("old"));
        QStringList batch;
        // The batch alone exceeds the limit of 20. Its first message counts as the newest, so w1
        // to w20 stay, and w21, w22 and the earlier entry go.
        for (int i = 1; i <= 22; ++i)
            batch << QStringLiteral("w%1").arg(i);
        awaitTask(controller->recordErrors(batch));
        const QStringList log = controller->state().errorLog;
        QCOMPARE(log.size(), 20);
        // The stamps come from the fixture and do not matter here; the two spaces before w1 make
        // the match cover the whole message.
        QVERIFY(log.first().endsWith("  w1"));
        QVERIFY(log.last().endsWith("  w20"));
    }

    void clearErrorLogRemovesTheKey()
    {
        SettingsFixture fixture;
        auto controller = fixture.controller();
        // A second setting in the file shows that clearing removes the log's key and nothing else.
        awaitTask(controller->setShowFullErrorDetails(true));
        awaitTask(controller->recordError("x"));
        QVERIFY(storedKeys(fixture.path).contains("settings.error_log"));
        awaitTask(controller->clearErrorLog());
        QVERIFY(controller->state().errorLog.isEmpty());
        // The key goes away entirely; an empty list is not stored in its place.
        QCOMPARE(storedKeys(fixture.path), QStringList{"settings.show_full_error_details"});
    }

    void valuesPersistAcrossStarts()
    {
        SettingsFixture fixture;
        {
            auto controller = fixture.controller();
            // Loading fills the shortcut map with all commands. The state saved below is compared
            // with a freshly loaded one, so it needs the same full map.
            QTRY_VERIFY(controller->state().isLoaded);
            awaitTask(controller->setThemePreset(AppThemePreset::charcoalGray));
            awaitTask(controller->setMergeStrategy(MetadataMergeStrategy::replaceAll));
            awaitTask(controller->setPhotoViewMode(PhotoViewMode::list));
            awaitTask(controller->setPhotoGridSize(250));
            awaitTask(controller->setShowApplyConfirmation(false));
            awaitTask(controller->setShowFullErrorDetails(true));
            awaitTask(controller->setDefaultTemplateId(QStringLiteral("t-7")));
            awaitTask(controller->setDefaultConventionId(QStringLiteral("c-9")));
            awaitTask(controller->setKeyboardShortcut(
                PhotoShortcutCommand::deleteSelected, KeyboardShortcutBinding{.key = LogicalKeys::backspace, .shift = true}));
            awaitTask(controller->recordError("kept"));
            const AppSettingsState saved = controller->state();

            auto next = fixture.controller();
            // The whole state is compared, so this also covers fields that were never set here and
            // must load as their defaults.
            QTRY_VERIFY(next->state().isLoaded);
            QVERIFY(next->state() == saved);
        }
        // The stored forms, as other versions of the program read them.
        const auto stored = storedJson(fixture.path);
        // Literal texts and not enum names from the code: renaming an enumerator would otherwise
        // go unnoticed while existing files stopped loading.
        QVERIFY(stored["settings.theme_preset"] == "charcoalGray");
        QVERIFY(stored["settings.merge_strategy"] == "replaceAll");
        QVERIFY(stored["settings.photo_view_mode"] == "list");
        QVERIFY(stored["settings.photo_grid_size"] == 250.0);
        QVERIFY(stored["settings.show_apply_confirmation"] == false);
        QVERIFY(stored["settings.show_full_error_details"] == true);
        QVERIFY(stored["settings.default_template_id"] == "t-7");
        QVERIFY(stored["settings.default_convention_id"] == "c-9");
        // The key code of Backspace, then the flags, with only the last one, Shift, set.
        QVERIFY(stored["settings.shortcut.deleteSelected"] == "4294967304|0|0|0|1");
    }

    void settersChangeStateBeforeStoring()
    {
        SettingsFixture fixture;
        auto controller = fixture.controller();
        QStringList seen;
        // The slot notes at each notification whether the settings file already exists. A write
        // made before the state change would leave "dark+file" in the list.
        connect(controller.get(), &StateNotifier::stateChanged, this, [&] {
            seen << enumName(controller->state().themePreset) + (QFile::exists(fixture.path) ? "+file" : "");
        });
        awaitTask(controller->setThemePreset(AppThemePreset::dark));
        QCOMPARE(seen, QStringList{"dark"});
        // Awaiting the setter covers the write, so the file must be there by now.
        QVERIFY(QFile::exists(fixture.path));
    }

    // An empty id and an absent one mean the same: no default.
    void defaultIds_data()
    {
        QTest::addColumn<std::optional<QString>>("id");
        QTest::addColumn<bool>("kept");
        QTest::newRow("id") << std::optional<QString>("t-1") << true;
        QTest::newRow("empty clears") << std::optional<QString>("") << false;
        QTest::newRow("absent clears") << std::optional<QString>() << false;
    }

    void defaultIds()
    {
        QFETCH(std::optional<QString>, id);
        QFETCH(bool, kept);
        SettingsFixture fixture;
        // Both ids exist beforehand, so the clearing rows have something to remove.
        writeFile(fixture.path, R"({"settings.default_template_id": "old-t", "settings.default_convention_id": "old-c"})");
        auto controller = fixture.controller();
        QTRY_VERIFY(controller->state().isLoaded);
        awaitTask(controller->setDefaultTemplateId(id));
        awaitTask(controller->setDefaultConventionId(id));
        const auto expected = kept ? id : std::nullopt;
        QCOMPARE(controller->state().defaultTemplateId, expected);
        QCOMPARE(controller->state().defaultConventionId, expected);
        // A cleared id loses its key. Storing null instead would make the next load fail, as
        // wrongKindStopsLoading shows.
        const QStringList keys = storedKeys(fixture.path);
        QCOMPARE(keys.contains("settings.default_template_id"), kept);
        QCOMPARE(keys.contains("settings.default_convention_id"), kept);
    }

    // The first two columns are the ids that still exist, while the stored defaults are "t" and
    // "c". A default missing from its list is dropped together with its key.
    void reconcileDefaults_data()
    {
        QTest::addColumn<QStringList>("templateIds");
        QTest::addColumn<QStringList>("conventionIds");
        QTest::addColumn<QStringList>("keysLeft");
        // "t" is not first in the list, so what counts is that it occurs at all.
        QTest::newRow("both exist") << QStringList{"x", "t"} << QStringList{"c"}
                                    << QStringList{"settings.default_template_id", "settings.default_convention_id"};
        QTest::newRow("template gone") << QStringList{"x"} << QStringList{"c"}
                                       << QStringList{"settings.default_convention_id"};
        QTest::newRow("rule gone") << QStringList{"t"} << QStringList{} << QStringList{"settings.default_template_id"};
        QTest::newRow("both gone") << QStringList{} << QStringList{} << QStringList{};
    }

    void reconcileDefaults()
    {
        QFETCH(QStringList, templateIds);
        QFETCH(QStringList, conventionIds);
        QFETCH(QStringList, keysLeft);
        SettingsFixture fixture;
        const QByteArray stored =
            R"({"settings.default_template_id": "t", "settings.default_convention_id": "c"})";
        writeFile(fixture.path, stored);
        auto controller = fixture.controller();
        QTRY_VERIFY(controller->state().isLoaded);
        int replacements = 0;
        // Connected only after loading has finished, so the load's own state change is not
        // counted.
        connect(controller.get(), &StateNotifier::stateChanged, this, [&] { ++replacements; });
        awaitTask(controller->reconcileDefaults(templateIds, conventionIds));
        QCOMPARE(controller->state().defaultTemplateId.has_value(), keysLeft.contains("settings.default_template_id"));
        QCOMPARE(controller->state().defaultConventionId.has_value(),
                 keysLeft.contains("settings.default_convention_id"));
        // The remaining keys must also keep their order in the file.
        QCOMPARE(storedKeys(fixture.path), keysLeft);
        if (keysLeft.size() == 2) {
            // Nothing to drop: no new state and the file untouched.
            QCOMPARE(replacements, 0);
            // Compared byte by byte: even rewriting the same values in another layout would fail.
            QCOMPARE(readFile(fixture.path), stored);
        } else {
            // One change even when both defaults go, so observers never see a state with only one
            // of them dropped.
            QCOMPARE(replacements, 1);
        }
    }

    void resetShortcutsThenRestartLoadsDefaults()
    {
        SettingsFixture fixture;
        auto controller = fixture.controller();
        awaitTask(controller->setShowApplyConfirmation(false));
        // The same Alt+Q is given to each command and accepted, so the setter does not refuse a
        // binding already in use.
        for (const auto command : photoShortcutCommands())
            awaitTask(controller->setKeyboardShortcut(command, KeyboardShortcutBinding{.key = 'q', .alt = true}));
        // Six shortcuts and the confirmation setting.
        QCOMPARE(storedKeys(fixture.path).size(), 7);
        awaitTask(controller->resetKeyboardShortcuts());
        QVERIFY(controller->state().keyboardShortcuts == defaultKeyboardShortcuts());
        // Resetting removes the shortcut keys instead of storing the defaults, so later starts
        // take whatever the defaults are then. The other setting stays.
        QCOMPARE(storedKeys(fixture.path), QStringList{"settings.show_apply_confirmation"});
        auto next = fixture.controller();
        QTRY_VERIFY(next->state().isLoaded);
        QVERIFY(next->state().keyboardShortcuts == defaultKeyboardShortcuts());
        QCOMPARE(next->state().showApplyConfirmation, false);
    }

    void setKeyboardShortcutBeforeLoadingKeepsOnlyThatCommand()
    {
        // Before loading, the map is empty; readers fall back to the defaults.
        AppSettingsState state;
        QCOMPARE(state.shortcutFor(PhotoShortcutCommand::apply), defaultShortcutBinding(PhotoShortcutCommand::apply));
        // The map in the new state holds one command only; shortcutFor answers for the rest from
        // the defaults.
        const auto changed = state.copyWith(
            {.keyboardShortcuts = KeyboardShortcutMap{{PhotoShortcutCommand::apply, KeyboardShortcutBinding{.key = 'z'}}}});
        QCOMPARE(changed.shortcutFor(PhotoShortcutCommand::apply).key, LogicalKey('z'));
        QCOMPARE(changed.shortcutFor(PhotoShortcutCommand::selectAll),
                 defaultShortcutBinding(PhotoShortcutCommand::selectAll));
    }

    void copyWithClearFlagsWin()
    {
        AppSettingsState state;
        state.defaultTemplateId = "t";
        state.defaultConventionId = "c";
        // A field left out of the change keeps its value, here both ids.
        const auto kept = state.copyWith({.photoGridSize = 150.0});
        QCOMPARE(kept.defaultTemplateId, std::optional<QString>("t"));
        QCOMPARE(kept.photoGridSize, 150.0);
        // Since a missing id means "keep", clearing needs a flag of its own. When an id and the
        // flag are both given, the flag wins and "new" is ignored.
        const auto cleared = state.copyWith({.defaultTemplateId = QString("new"), .clearDefaultTemplate = true});
        QCOMPARE(cleared.defaultTemplateId, std::nullopt);
        QCOMPARE(cleared.defaultConventionId, std::optional<QString>("c"));
        const auto replaced = state.copyWith({.defaultConventionId = QString("d")});
        QCOMPARE(replaced.defaultConventionId, std::optional<QString>("d"));
    }

    void failedWriteKeepsNewStateAndReportsToCaller()
    {
        // Declared first and so destroyed last: the folder outlives the store and the controller
        // that use it.
        QTemporaryDir folder;
        // The store's folder cannot be created: a file stands in its place.
        writeFile(folder.path() + "/blocked", "file");
        auto store = std::make_shared<JsonPreferencesStore>(folder.path() + "/blocked/preferences.json");
        AppSettingsController controller(store);
        // Loading still succeeds, since a settings file that is not there counts as empty. Only
        // the write below fails.
        QTRY_VERIFY(controller.state().isLoaded);
        // The write error reaches whoever awaits the setter.
        QVERIFY_THROWS_EXCEPTION(PlatformError, awaitTask(controller.setThemePreset(AppThemePreset::dark)));
        // The state was changed before the write and is not rolled back, so the choice holds for
        // this run although it was not saved.
        QCOMPARE(controller.state().themePreset, AppThemePreset::dark);
    }
};

// As the test class is defined in this source file, the .moc include that follows has to bring in
// its meta-object code.
QUILLMAR_TEST(AppSettingsControllerTest);
#include "app_settings_controller_test.moc"
