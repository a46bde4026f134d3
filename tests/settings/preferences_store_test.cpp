/*
 * Exercises a JSON-backed preferences store on real files in temporary folders: which kinds of
 * value survive a round trip, the order keys keep, and what a damaged file or a failed write does
 * to memory and disk. Opening, writing and removing are asynchronous, so awaitTask finishes each
 * of them before the synchronous reads that follow. Persistence is proved by building another
 * store on the same path, because the first one could answer from memory. One test puts the
 * settings controller on top of a broken file to show how both layers carry on.
 */
#include "settings_test_support.h"
#include "support/await_task.h"
#include "support/test_files.h"
#include "support/test_registry.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <nlohmann/json.hpp>

using testing_support::awaitTask;
using testing_support::readFile;
using testing_support::writeFile;

class PreferencesStoreTest : public QObject {
    Q_OBJECT

private slots:
    void valuesKeepTheirKindsAcrossStores()
    {
        QTemporaryDir folder;
        // The config subfolder does not exist yet, so opening has to accept a missing file and the
        // first write has to create the parent folder.
        const QString path = folder.path() + "/config/preferences.json";
        {
            // The inner scope destroys this store before the file is examined, so nothing below
            // depends on its memory.
            JsonPreferencesStore store(path);
            awaitTask(store.open());
            awaitTask(store.writeText("text", QString::fromUtf8("Grüße \"quoted\"")));
            awaitTask(store.writeBool("flag", true));
            // A whole number is the hard case: written as 220 it would parse back as an integer
            // and fail the is_number_float check below.
            awaitTask(store.writeDouble("size", 220.0));
            awaitTask(store.writeTextList("list", {"b", "", "a"}));
            awaitTask(store.writeTextList("empty list", {}));
            awaitTask(store.writeText("text", "again")); // keeps its place
        }
        const QByteArray bytes = readFile(path);
        // ordered_json keeps the key order of the file. The plain json type sorts its keys and
        // would hide a change of order.
        const auto stored = nlohmann::ordered_json::parse(bytes.begin(), bytes.end());
        QVERIFY(stored.is_object());
        QStringList keys;
        for (const auto& [key, value] : stored.items())
            keys << QString::fromStdString(key);
        // "text" was written first and again last, yet it appears once and still in front, so
        // overwriting must replace the value in place.
        QCOMPARE(keys, (QStringList{"text", "flag", "size", "list", "empty list"}));
        QVERIFY(stored["flag"].is_boolean());
        QVERIFY(stored["size"].is_number_float());
        QVERIFY(stored["list"].is_array());

        JsonPreferencesStore reopened(path);
        awaitTask(reopened.open());
        QCOMPARE(reopened.readText("text"), std::optional<QString>("again"));
        QCOMPARE(reopened.readBool("flag"), std::optional<bool>(true));
        QCOMPARE(reopened.readDouble("size"), std::optional<double>(220.0));
        QCOMPARE(reopened.readTextList("list"), std::optional<QStringList>({"b", "", "a"}));
        QCOMPARE(reopened.readTextList("empty list"), std::optional<QStringList>(QStringList{}));
        // A missing key gives nullopt from each reader, which keeps it apart from the stored empty
        // list checked just above.
        QCOMPARE(reopened.readText("absent"), std::nullopt);
        QCOMPARE(reopened.readBool("absent"), std::nullopt);
        QCOMPARE(reopened.readDouble("absent"), std::nullopt);
        QCOMPARE(reopened.readTextList("absent"), std::nullopt);

        awaitTask(reopened.remove("flag"));
        // A fresh store shows that the removal reached the disk and left the other keys alone.
        JsonPreferencesStore third(path);
        awaitTask(third.open());
        QCOMPARE(third.readBool("flag"), std::nullopt);
        QCOMPARE(third.readText("text"), std::optional<QString>("again"));
    }

    // Qt Test calls the function ending in _data first to fill a table, then runs the test of the
    // same name once per row.
    void wrongKindIsReported_data()
    {
        // Each row pairs a raw JSON value with a reader that must reject it. Nothing is converted:
        // 1 is not true and "220" is not 220. One wrong element spoils a whole list, and a stored
        // null is an error rather than an absent key.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("reader");
        QTest::newRow("number as text") << QByteArray("3") << "text";
        QTest::newRow("list as text") << QByteArray(R"(["a"])") << "text";
        QTest::newRow("text as boolean") << QByteArray(R"("true")") << "boolean";
        QTest::newRow("number as boolean") << QByteArray("1") << "boolean";
        QTest::newRow("text as number") << QByteArray(R"("220")") << "number";
        QTest::newRow("boolean as number") << QByteArray("true") << "number";
        QTest::newRow("text as list") << QByteArray(R"("a")") << "list";
        QTest::newRow("mixed list") << QByteArray(R"(["a", 1])") << "list";
        QTest::newRow("null as text") << QByteArray("null") << "text";
        QTest::newRow("object as list") << QByteArray(R"({"a": "b"})") << "list";
    }

    void wrongKindIsReported()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, reader);
        QTemporaryDir folder;
        const QString path = folder.path() + "/preferences.json";
        // The value is spliced in unquoted, so the first row yields {"key": 3}. The file is valid
        // JSON and must open; the error belongs to the read.
        writeFile(path, "{\"key\": " + stored + "}");
        JsonPreferencesStore store(path);
        awaitTask(store.open());
        if (reader == "text")
            QVERIFY_THROWS_EXCEPTION(PreferenceKindError, store.readText("key"));
        else if (reader == "boolean")
            QVERIFY_THROWS_EXCEPTION(PreferenceKindError, store.readBool("key"));
        else if (reader == "number")
            QVERIFY_THROWS_EXCEPTION(PreferenceKindError, store.readDouble("key"));
        else
            QVERIFY_THROWS_EXCEPTION(PreferenceKindError, store.readTextList("key"));
    }

    void readingBeforeOpeningFails()
    {
        // An unopened store throws instead of returning nullopt, so a caller cannot mistake "not
        // loaded" for "not set".
        QTemporaryDir folder;
        JsonPreferencesStore store(folder.path() + "/preferences.json");
        QVERIFY_THROWS_EXCEPTION(StateError, store.readText("key"));
    }

    // (Plain literals here: moc misreads raw strings whose brackets do not pair up.)
    void unreadableFile_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("truncated") << QByteArray("{\"settings.theme_preset\": \"da");
        QTest::newRow("cut after a key") << QByteArray("{\"settings.error_log\": [\"2025-03-14T09:2");
        QTest::newRow("empty file") << QByteArray();
        // The explicit length is needed because the data contains a zero byte, where a plain C
        // string would end after 10 of the 12 bytes.
        QTest::newRow("not JSON") << QByteArray("\xff\xfe garbage\x00\x01", 12);
        // This is valid JSON, but the store needs an object at the top to hold its keys.
        QTest::newRow("array at the top") << QByteArray(R"(["settings.theme_preset"])");
        QTest::newRow("invalid UTF-8 in a value") << QByteArray("{\"settings.theme_preset\": \"\xff\"}");
        // The first object is complete, so a parser that stopped there would accept the file.
        QTest::newRow("trailing garbage") << QByteArray("{\"settings.theme_preset\": \"dark\"} }{");
        // Would load, then overflow the stack when the next change copies and writes it.
        QTest::newRow("nested too deeply")
            << "{\"settings.theme_preset\": \"dark\", \"x\": " + testing_support::nestedJsonLists(100000) + "}";
        // The largest double is about 1.8e308, so 1e400 has no finite value.
        QTest::newRow("number beyond a double") << QByteArray("{\"settings.photo_grid_size\": 1e400}");
    }

    void unreadableFile()
    {
        QFETCH(QByteArray, contents);
        SettingsFixture fixture;
        writeFile(fixture.path, contents);

        JsonPreferencesStore store(fixture.path);
        QVERIFY_THROWS_EXCEPTION(PlatformError, awaitTask(store.open()));

        // Loading stops as for a store that cannot be opened.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to load settings: Cannot read preferences file"));
        // The expected warning has to be registered before the controller is made, since
        // ignoreMessage only covers messages that come later.
        auto controller = fixture.controller();
        QVERIFY(controller->state() == AppSettingsState{});

        // The next change replaces the file with a clean one.
        awaitTask(controller->setThemePreset(AppThemePreset::navyBlue));
        const QByteArray rewritten = readFile(fixture.path);
        const auto stored = nlohmann::ordered_json::parse(rewritten.begin(), rewritten.end());
        // The comparison covers the whole object, so no fragment of the unreadable contents may be
        // carried into the new file.
        QVERIFY(stored == nlohmann::ordered_json({{"settings.theme_preset", "navyBlue"}}));
        // No temporary file may stay behind once the write is done.
        QVERIFY(!QFile::exists(fixture.path + ".tmp"));

        // A second controller loads from disk, which proves the rewritten file is readable.
        // Loading is asynchronous, hence the polling.
        auto next = fixture.controller();
        QTRY_VERIFY(next->state().isLoaded);
        QCOMPARE(next->state().themePreset, AppThemePreset::navyBlue);
    }

    void changeBeforeOpeningKeepsStoredValues()
    {
        QTemporaryDir folder;
        const QString path = folder.path() + "/preferences.json";
        writeFile(path, R"({"kept": "yes", "size": 150})");
        JsonPreferencesStore store(path);
        // Without a prior open, the write has to load the file first; otherwise it would save only
        // "added" and lose the other two keys.
        awaitTask(store.writeBool("added", false));
        JsonPreferencesStore reopened(path);
        awaitTask(reopened.open());
        QCOMPARE(reopened.readText("kept"), std::optional<QString>("yes"));
        // The file holds the integer 150, so the number reader has to accept integers as well as
        // the floats the store writes itself.
        QCOMPARE(reopened.readDouble("size"), std::optional<double>(150.0));
        QCOMPARE(reopened.readBool("added"), std::optional<bool>(false));
    }

    void failedWriteChangesNothing()
    {
        QTemporaryDir folder;
        const QString configFolder = folder.path() + "/config";
        const QString path = configFolder + "/preferences.json";
        writeFile(path, R"({"key": "old"})");
        JsonPreferencesStore store(path);
        // Opening first puts "old" in memory, which the last check relies on after the file is
        // gone.
        awaitTask(store.open());
        // The folder disappears and a file takes its name: the new file cannot be written.
        QVERIFY(QDir(configFolder).removeRecursively());
        writeFile(configFolder, "in the way");
        QVERIFY_THROWS_EXCEPTION(PlatformError, awaitTask(store.writeText("key", "new")));
        // The new value may be adopted only after the write succeeds, or memory would show a
        // change that was never stored.
        QCOMPARE(store.readText("key"), std::optional<QString>("old"));
    }

    void nonFiniteNumbersAreRefused()
    {
        QTemporaryDir folder;
        const QString path = folder.path() + "/preferences.json";
        JsonPreferencesStore store(path);
        awaitTask(store.writeDouble("size", 200.0));
        const QByteArray before = readFile(path);
        // JSON has no NaN or infinity, and nlohmann/json writes them as null. Refusing them before
        // anything is serialised keeps the earlier number.
        QVERIFY_THROWS_EXCEPTION(PlatformError, awaitTask(store.writeDouble("size", std::nan(""))));
        QVERIFY_THROWS_EXCEPTION(PlatformError, awaitTask(store.writeDouble("size", INFINITY)));
        // Both copies must be untouched: the file byte for byte, and the value held in memory.
        QCOMPARE(readFile(path), before);
        QCOMPARE(store.readDouble("size"), std::optional<double>(200.0));
    }
};

// The moc output is included below because a Q_OBJECT class declared in a source file needs its
// meta-object code in the same translation unit.
QUILLMAR_TEST(PreferencesStoreTest);
#include "preferences_store_test.moc"
