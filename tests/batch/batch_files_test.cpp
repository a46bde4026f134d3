/*
 * Checks the file naming, renaming and undo log functions that a batch rename rests on, using Qt
 * Test slots that share no state. Pure functions, such as splitting a name or formatting a time,
 * are compared with literal results. Functions that touch the disk work in a fresh QTemporaryDir
 * per run, so no slot or data row depends on another. The undo log slots compare whole JSON texts
 * byte for byte, which pins key order, indentation and escaping, and one of them also carries its
 * text through parsing and marking as undone.
 */
#include "platform/no_replace_rename.h"
#include "services/batch_rename_target.h"
#include "services/undo_log.h"
#include "utils/errors.h"
#include "support/test_files.h"
#include "support/test_registry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace testing_support;
using namespace std::chrono;

namespace {

// Builds the instant from whole seconds and then adds the sub-second part, because QTime resolves
// only milliseconds. The last argument is therefore the entire fraction in microseconds, 0 to
// 999999: 123456 gives .123456, not 456 on top of some milliseconds.
system_clock::time_point utcTime(int year, int month, int day, int hour, int minute, int second,
                                 int microsecond)
{
    const QDateTime dateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
    return system_clock::time_point(milliseconds(dateTime.toMSecsSinceEpoch()) +
                                    microseconds(microsecond));
}

} // namespace

// Qt Test runs a slot once for each row its "_data" partner adds, and QFETCH reads the columns by
// name and type, so the two must agree on both. A slot without a partner runs once.
class BatchFilesTest : public QObject {
    Q_OBJECT

private slots:
    // In each row the stem followed by the extension gives back the name, so a caller can put a
    // suffix between the two without losing a character.
    void fileExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("stem");

        QTest::newRow("plain") << "beach.jpg" << ".jpg" << "beach";
        QTest::newRow("letter case kept") << "IMG_1.JPG" << ".JPG" << "IMG_1";
        QTest::newRow("last dot") << "a.b.tiff" << ".tiff" << "a.b";
        QTest::newRow("no dot") << "README" << "" << "README";
        // A dot that starts the name does not begin an extension, so the whole name is the stem.
        // The next row shows that a later dot still does.
        QTest::newRow("only a leading dot") << ".profile" << "" << ".profile";
        QTest::newRow("leading dot and extension") << ".hidden.png" << ".png" << ".hidden";
        // Only the part after the last slash is searched; otherwise the extension would come out
        // as ".2026/beach".
        QTest::newRow("dot in a folder only") << "shots.2026/beach" << "" << "shots.2026/beach";
        // The lone dot counts as the extension, which keeps stem plus extension equal to the name.
        QTest::newRow("trailing dot") << "beach." << "." << "beach";
    }

    void fileExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QFETCH(QString, stem);
        // The leading :: is needed because this slot has the same name as the function under test
        // and would hide it inside the class.
        QCOMPARE(::fileExtension(name), extension);
        QCOMPARE(withoutExtension(name), stem);
    }

    void samePathAfterNormalisation()
    {
        // None of these paths is created here, so ".." and "." have to be resolved from the text:
        // "a/.." cancels out and "./" drops away. Letter case still tells two paths apart.
        QVERIFY(isSamePath("/photos/a/../b/./c.jpg", "/photos/b/c.jpg"));
        QVERIFY(isSamePath("/photos//b/c.jpg", "/photos/b/c.jpg"));
        QVERIFY(!isSamePath("/photos/b/C.jpg", "/photos/b/c.jpg"));
    }

    // Each step occupies the name the previous check returned, forcing one more round. The counter
    // is added to the stem already tried, not to the first one, so the names run beach, beach_1,
    // beach_1_2, beach_1_2_3.
    void collisionSuffixesAccumulate()
    {
        QTemporaryDir dir;
        const QString folder = dir.path();
        const QString photo = writePhoto(folder, "IMG_1.jpg");
        QCOMPARE(collisionFreeTarget(folder, "beach.jpg", ".jpg", photo), folder + "/beach.jpg");

        writePhoto(folder, "beach.jpg");
        QCOMPARE(collisionFreeTarget(folder, "beach.jpg", ".jpg", photo), folder + "/beach_1.jpg");
        writePhoto(folder, "beach_1.jpg");
        QCOMPARE(collisionFreeTarget(folder, "beach.jpg", ".jpg", photo), folder + "/beach_1_2.jpg");
        writePhoto(folder, "beach_1_2.jpg");
        QCOMPARE(collisionFreeTarget(folder, "beach.jpg", ".jpg", photo), folder + "/beach_1_2_3.jpg");
    }

    // The last argument is the photo being renamed, and its own path does not count as a
    // collision. Without that exception, a photo already called beach.jpg would be moved to
    // beach_1.jpg.
    void ownNameIsFree()
    {
        QTemporaryDir dir;
        const QString photo = writePhoto(dir.path(), "beach.jpg");
        QCOMPARE(collisionFreeTarget(dir.path(), "beach.jpg", ".jpg", photo), photo);
    }

    // Any directory entry takes a name, not only a file: a folder, and a symbolic link even when
    // what it points to is gone.
    void everyEntryTakesAName_data()
    {
        QTest::addColumn<QString>("occupant");
        QTest::newRow("file") << "file";
        QTest::newRow("folder") << "folder";
        QTest::newRow("dangling link") << "dangling link";
        QTest::newRow("link to a folder") << "link to a folder";
    }

    void everyEntryTakesAName()
    {
        QFETCH(QString, occupant);
        QTemporaryDir dir;
        const QString photo = writePhoto(dir.path(), "IMG_1.jpg");
        const QString taken = dir.path() + "/beach.jpg";
        // The dangling case links to gone.jpg, which is never created. QFileInfo::exists follows
        // links and reports false there, so that check alone would take the name for free.
        if (occupant == "file")
            writeFile(taken, "x");
        else if (occupant == "folder")
            QVERIFY(QDir().mkdir(taken));
        else if (occupant == "dangling link")
            QVERIFY(QFile::link(dir.path() + "/gone.jpg", taken));
        else
            QVERIFY(QFile::link(dir.path(), taken));
        QCOMPARE(collisionFreeTarget(dir.path(), "beach.jpg", ".jpg", photo), dir.path() + "/beach_1.jpg");
    }

    void renameNeverReplaces_data()
    {
        QTest::addColumn<QString>("target"); // "file", "folder" or "free"
        QTest::addColumn<bool>("renamed");

        QTest::newRow("existing file") << "file" << false;
        QTest::newRow("existing folder") << "folder" << false;
        QTest::newRow("free name") << "free" << true;
    }

    void renameNeverReplaces()
    {
        QFETCH(QString, target);
        QFETCH(bool, renamed);

        QTemporaryDir dir;
        const QString from = dir.path() + "/a.jpg";
        const QString to = dir.path() + "/b.jpg";
        writeFile(from, "photo a");
        // The "free" row creates nothing at the target, so the rename can go through.
        if (target == "file")
            writeFile(to, "photo b");
        else if (target == "folder")
            QVERIFY(QDir(dir.path()).mkdir("b.jpg"));

        // The result is an optional error text: empty means the rename happened, a value means it
        // was refused.
        const auto failure = renameWithoutReplacing(from, to);
        QCOMPARE(!failure.has_value(), renamed);
        if (renamed) {
            QVERIFY(!QFileInfo::exists(from));
            QCOMPARE(readFile(to), QByteArray("photo a"));
        } else {
            // The text is compared exactly, so the refusal must carry this wording for a file and
            // for a folder alike. The source must also still be in place with its content.
            QCOMPARE(*failure, QStringLiteral("File exists"));
            QCOMPARE(readFile(from), QByteArray("photo a"));
            if (target == "file")
                QCOMPARE(readFile(to), QByteArray("photo b"));
        }
    }

    // Only a non-empty message is required here, not its wording. The target must not appear as a
    // side effect of the failed rename.
    void renameOfMissingFile()
    {
        QTemporaryDir dir;
        const auto failure = renameWithoutReplacing(dir.path() + "/gone.jpg", dir.path() + "/b.jpg");
        QVERIFY(failure.has_value());
        QVERIFY(!failure->isEmpty());
        QVERIFY(!QFileInfo::exists(dir.path() + "/b.jpg"));
    }

    // The instants travel through the table as qint64 microsecond counts, a type Qt's meta-type
    // system already knows, and the test slot turns them back into time points.
    void utcTimestamp_data()
    {
        QTest::addColumn<qint64>("microsecondsSinceEpoch");
        QTest::addColumn<QString>("expected");

        const auto micros = [](system_clock::time_point t) {
            return qint64(duration_cast<microseconds>(t.time_since_epoch()).count());
        };
        // The fraction has three digits when the microseconds are a whole number of milliseconds,
        // and six otherwise: 123000 gives .123, 123456 gives .123456, 0 gives .000 and 7 gives
        // .000007.
        QTest::newRow("milliseconds only") << micros(utcTime(2026, 3, 5, 10, 20, 30, 123000))
                                           << "2026-03-05T10:20:30.123Z";
        QTest::newRow("with microseconds") << micros(utcTime(2026, 3, 5, 10, 20, 30, 123456))
                                           << "2026-03-05T10:20:30.123456Z";
        QTest::newRow("zero milliseconds") << micros(utcTime(2026, 12, 31, 23, 59, 59, 0))
                                           << "2026-12-31T23:59:59.000Z";
        QTest::newRow("microseconds below one millisecond") << micros(utcTime(2026, 1, 2, 3, 4, 5, 7))
                                                            << "2026-01-02T03:04:05.000007Z";
    }

    void utcTimestamp()
    {
        QFETCH(qint64, microsecondsSinceEpoch);
        QFETCH(QString, expected);
        const system_clock::time_point time{microseconds(microsecondsSinceEpoch)};
        QCOMPARE(::utcTimestamp(time), expected);
    }

    void undoLogLayout()
    {
        // Entries given only their two paths produce just those two keys, and with no strategy
        // argument there is no "strategy" key. The second entry keeps its name, yet is still
        // listed, and its quotes are escaped.
        const QByteArray json = undoLogJson(utcTime(2026, 3, 5, 10, 20, 30, 123456), "Studio", "Dated",
                                            {{"/p/a.jpg", "/p/b.jpg"}, {"/p/\"c\".jpg", "/p/\"c\".jpg"}});
        // The keys are not in alphabetical order, as "timestampUtc" comes before "template". A
        // QJsonObject sorts its keys, so writing one out directly would not give this text.
        QCOMPARE(json, QByteArray("{\n"
                                  "  \"timestampUtc\": \"2026-03-05T10:20:30.123456Z\",\n"
                                  "  \"template\": \"Studio\",\n"
                                  "  \"convention\": \"Dated\",\n"
                                  "  \"operations\": [\n"
                                  "    {\n"
                                  "      \"originalPath\": \"/p/a.jpg\",\n"
                                  "      \"newPath\": \"/p/b.jpg\"\n"
                                  "    },\n"
                                  "    {\n"
                                  "      \"originalPath\": \"/p/\\\"c\\\".jpg\",\n"
                                  "      \"newPath\": \"/p/\\\"c\\\".jpg\"\n"
                                  "    }\n"
                                  "  ]\n"
                                  "}"));
    }

    void undoLogKeepsItsKeysFirstAndReadsBack()
    {
        // Covers the three forms a previous tag can take: a single value is written as a string, a
        // list as an array, and a tag that was not present as null. They appear in insertion
        // order, with EXIF:Make last.
        PreviousTags previous;
        previous["XMP-dc:Title"] = {.present = true, .isList = false, .items = {"Old title"}};
        previous["IPTC:Keywords"] = {.present = true, .isList = true, .items = {"a", "b"}};
        previous["EXIF:Make"] = {};
        // The two entries carry different undo data: the first holds previous tags, the second a
        // metadata copy with its size and hash. Each leaves the other's keys out of the JSON. The
        // first modifiedMs is 10:20:30.123 UTC on 5 March 2026 in milliseconds, too large for 32
        // bits.
        const QList<UndoLogEntry> operations{
            {.originalPath = "/p/a.jpg", .newPath = "/p/b.jpg", .size = 120, .modifiedMs = 1772706030123,
             .previousTags = previous},
            {.originalPath = "/p/c.png", .newPath = "/p/c.png", .size = 7, .modifiedMs = 5,
             .metadataCopy = "last_apply_metadata/2.png", .copySize = 9, .copySha256 = "ab01"},
        };
        const QByteArray json = undoLogJson(utcTime(2026, 3, 5, 10, 20, 30, 0), "Studio", "Dated", operations,
                                            MetadataMergeStrategy::replaceAll);
        QCOMPARE(json, QByteArray("{\n"
                                  "  \"timestampUtc\": \"2026-03-05T10:20:30.000Z\",\n"
                                  "  \"template\": \"Studio\",\n"
                                  "  \"convention\": \"Dated\",\n"
                                  "  \"operations\": [\n"
                                  "    {\n"
                                  "      \"originalPath\": \"/p/a.jpg\",\n"
                                  "      \"newPath\": \"/p/b.jpg\",\n"
                                  "      \"size\": 120,\n"
                                  "      \"modifiedMs\": 1772706030123,\n"
                                  "      \"previousTags\": {\n"
                                  "        \"XMP-dc:Title\": \"Old title\",\n"
                                  "        \"IPTC:Keywords\": [\n"
                                  "          \"a\",\n"
                                  "          \"b\"\n"
                                  "        ],\n"
                                  "        \"EXIF:Make\": null\n"
                                  "      }\n"
                                  "    },\n"
                                  "    {\n"
                                  "      \"originalPath\": \"/p/c.png\",\n"
                                  "      \"newPath\": \"/p/c.png\",\n"
                                  "      \"size\": 7,\n"
                                  "      \"modifiedMs\": 5,\n"
                                  "      \"metadataCopy\": \"last_apply_metadata/2.png\",\n"
                                  "      \"copySize\": 9,\n"
                                  "      \"copySha256\": \"ab01\"\n"
                                  "    }\n"
                                  "  ],\n"
                                  "  \"strategy\": \"replaceAll\"\n"
                                  "}"));

        // Reads the same bytes back, so writer and parser have to agree on every field checked
        // below. A key missing from the text comes back as an empty optional, as with undoneUtc
        // here and previousTags of the second entry.
        const UndoLog log = parseUndoLog(json);
        QCOMPARE(log.timestampUtc, QStringLiteral("2026-03-05T10:20:30.000Z"));
        QCOMPARE(log.strategy, std::optional(MetadataMergeStrategy::replaceAll));
        QCOMPARE(log.undoneUtc, std::nullopt);
        QCOMPARE(log.operations.size(), 2);
        QVERIFY(log.operations[0].previousTags == previous);
        QCOMPARE(log.operations[0].modifiedMs, std::optional<qint64>(1772706030123));
        QCOMPARE(log.operations[1].metadataCopy, std::optional<QString>("last_apply_metadata/2.png"));
        QCOMPARE(log.operations[1].copySize, std::optional<qint64>(9));
        QCOMPARE(log.operations[1].copySha256, std::optional<QString>("ab01"));
        QCOMPARE(log.operations[1].previousTags.has_value(), false);

        // Marked undone: the same log with one key more, last.
        const QByteArray undone = undoLogMarkedUndone(json, utcTime(2026, 3, 6, 8, 0, 0, 0));
        // chopped(2) drops the closing newline and brace, after which the comma, new key and
        // ending are added. Everything before that point must stay byte for byte the same.
        QCOMPARE(undone, json.chopped(2) + ",\n  \"undoneUtc\": \"2026-03-06T08:00:00.000Z\"\n}");
        QCOMPARE(parseUndoLog(undone).undoneUtc, std::optional<QString>("2026-03-06T08:00:00.000Z"));
    }

    void metadataCopiesStayInTheirFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a copy") << "last_apply_metadata/3.jpg" << true;
        // This name begins with the right folder but resolves to last_apply.json beside it, so
        // checking the prefix alone would not be enough.
        QTest::newRow("up and out") << "last_apply_metadata/../last_apply.json" << false;
        QTest::newRow("parent") << "last_apply_metadata/.." << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("other folder") << "elsewhere/3.jpg" << false;
        // Names the folder without a file in it, so there is no copy to point to.
        QTest::newRow("folder itself") << "last_apply_metadata/" << false;
    }

    void metadataCopiesStayInTheirFolder()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        // An accepted name is resolved below "apply_logs" in the documents folder. A refused one
        // gives an empty optional, which is why the path is read only in accepted rows.
        const auto file = undoMetadataCopyFile("/docs", name);
        QCOMPARE(file.has_value(), accepted);
        if (accepted)
            QCOMPARE(*file, QStringLiteral("/docs/apply_logs/last_apply_metadata/3.jpg"));
    }

    void undoLogWithoutOperations()
    {
        const QByteArray json =
            undoLogJson(utcTime(2026, 3, 5, 10, 20, 30, 0), QString::fromUtf8("Ré"), "", {});
        QCOMPARE(json, QByteArray("{\n"
                                  "  \"timestampUtc\": \"2026-03-05T10:20:30.000Z\",\n"
                                  "  \"template\": \"R\xc3\xa9\",\n"
                                  "  \"convention\": \"\",\n"
                                  "  \"operations\": []\n"
                                  "}"));
    }

    void undoLogFileReplacedWhole()
    {
        QTemporaryDir dir;
        // Neither folder level exists yet, so the first write has to create the whole path,
        // including "apply_logs".
        const QString documents = dir.path() + "/documents/nested";
        writeUndoLogFile(documents, "first");
        writeUndoLogFile(documents, "second");
        QCOMPARE(readFile(documents + "/apply_logs/last_apply.json"), QByteArray("second"));
        // After two writes only the log itself may be listed, so a helper file with a visible name
        // must not be left behind.
        QCOMPARE(QDir(documents + "/apply_logs").entryList(QDir::Files), QStringList{"last_apply.json"});
    }

    void undoLogFolderBlocked()
    {
        QTemporaryDir dir;
        // A plain file already holds the folder's name, so "apply_logs" cannot be created. The
        // writer must report this by throwing PlatformError rather than returning as if the log
        // had been saved.
        writeFile(dir.path() + "/apply_logs", "a file where the folder should be");
        QVERIFY_THROWS_EXCEPTION(PlatformError, writeUndoLogFile(dir.path(), "{}"));
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file;
// its generated meta-object code has to be compiled where the class is visible.
QUILLMAR_TEST(BatchFilesTest);
#include "batch_files_test.moc"
