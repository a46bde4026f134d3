/*
 * Runs whole batches on generated photos in a temporary folder and checks what they leave behind:
 * file names, tags, counts, warnings, progress and the undo log. init() sets up a new platform,
 * ExifTool service and batch service for each test, with a clock that stands still. apply() wraps
 * the given fields and pattern in a template and a rule, waits for the batch and collects its
 * progress. A test sets the cancellation flag or the progress hook before it calls apply(), since
 * both take effect during that call. Problems with single photos come back as warnings beside the
 * counts, while a batch that cannot keep its journal is expected to throw.
 */
#include "platform/no_replace_rename.h"
#include "services/batch_apply_service.h"
#include "services/exiftool_service.h"
#include "state/providers.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "utils/error_messages.h"

#include <QDir>
#include <QMap>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using namespace testing_support;
using namespace std::chrono;

namespace {

// 5 March 2026, 10:20:30.123456 UTC.
const system_clock::time_point fixedNow =
    system_clock::time_point(microseconds(1772706030123456LL));

// Describes a photo without looking at the disk, so a test can also pass a path where no file
// exists. The two maps stand for metadata loaded earlier, which the names are planned from.
PhotoItem photoItem(const QString& path, TextMap summary = {}, TextMap fullMetadata = {})
{
    return PhotoItem{
        .path = path,
        .fileName = QFileInfo(path).fileName(),
        .metadataSummary = std::move(summary),
        .fullMetadata = std::move(fullMetadata),
    };
}

// Builds a TextMap from pairs written inline. If a key is given twice, the later value replaces
// the earlier one.
TextMap mapOf(std::initializer_list<std::pair<QString, QString>> entries)
{
    TextMap map;
    for (const auto& [key, value] : entries)
        map[key] = value;
    return map;
}

// Turns the map into lines in its own order, so comparing them checks the order of the entries as
// well as their contents.
QStringList entriesOf(const OrderedMap<QString, QString>& map)
{
    QStringList lines;
    for (const auto& [key, value] : map)
        lines << key + " -> " + value;
    return lines;
}

} // namespace

// The members are declared in the order in which they build on each other. They are destroyed in
// reverse, so the batch service goes before the ExifTool service it was given, and that one before
// the platform.
class BatchApplyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatform> test;
    std::unique_ptr<ExifToolService> exifTool;
    std::unique_ptr<BatchApplyService> service;
    // Holds one entry for each photo the batch reported, in order. Photos that were missing when
    // their turn came are not in it.
    QList<BatchApplyProgress> progress;
    std::function<void(const BatchApplyProgress&)> onProgress; // runs inside the batch
    std::shared_ptr<CancellationFlag> cancellation;            // given to the batch when set

    QString photos() const { return test->root.path() + "/photos"; }
    // The log has one fixed name for the last batch. Tests read it, or put a folder in its place
    // to make the write fail.
    QString undoLogPath() const { return test->directories->documentsDir() + "/apply_logs/last_apply.json"; }

    // Runs one batch to its end and returns its result; an exception from the batch reaches the
    // caller. Empty fields mean that no metadata is written, so such a test is about names only.
    BatchApplyResult apply(const QList<PhotoItem>& items, const TextMap& fields, const QString& pattern,
                           MetadataMergeStrategy strategy = MetadataMergeStrategy::mergeOverwrite)
    {
        const MetadataTemplate metadataTemplate{.id = "t", .name = "Studio", .fields = fields};
        const RenameConvention convention{.id = "c", .name = "Dated", .pattern = pattern};
        // This lambda is a coroutine, and its captures live in the lambda object rather than in
        // the coroutine. Keeping it in a named local makes sure that it outlives the batch awaited
        // below.
        auto report = [this](BatchApplyProgress reported) -> QCoro::Task<void> {
            // The report is stored before the hook runs. The hook runs inside the batch, before
            // the reported photo is renamed, so it can cancel the batch or delete the file at that
            // very moment.
            progress << reported;
            if (onProgress)
                onProgress(reported);
            co_return;
        };
        return awaitTask(service->apply(items, metadataTemplate, convention, strategy, report, cancellation));
    }

private slots:
    // Qt Test calls this before each test function and again before each row of a data table, so
    // no row sees files, progress or hooks of the one before.
    void init()
    {
        test = std::make_unique<TestPlatform>();
        exifTool = std::make_unique<ExifToolService>(MetadataTagMapper(), test->platform());
        // The batch takes the time from this function. A clock that stands still makes the undo
        // log's timestamp and batch id predictable down to the microsecond.
        service = std::make_unique<BatchApplyService>(*exifTool, test->directories, [] { return fixedNow; });
        progress.clear();
        onProgress = nullptr;
        cancellation = nullptr;
    }

    // Cancelling takes effect between photos, never halfway through one. Of four photos the first
    // two are finished and the other two keep both their names and their bytes.
    void cancelStopsBetweenPhotos()
    {
        QList<PhotoItem> items;
        QMap<QString, QByteArray> bytes;
        for (const QString name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) {
            items << photoItem(writePhoto(photos(), name));
            bytes[name] = readFile(items.last().path);
        }
        // apply() passes this member to the service, so the flag must be in place before the call.
        // The hook then raises the same shared flag from inside the batch.
        cancellation = std::make_shared<CancellationFlag>();
        // Cancelled while the second photo is under way: it is still written and renamed.
        onProgress = [this](const BatchApplyProgress& reported) {
            // The position counts from 1, so this is b.jpg.
            if (reported.current == 2)
                cancellation->cancel();
        };

        const auto result = apply(items, mapOf({{"EXIF.Make", "Leica"}}), "done_{sequence}");

        QVERIFY(result.cancelled);
        // The total stays the size of the batch that was asked for, while the processed count
        // stops at the photos that were finished.
        QCOMPARE(result.totalCount, 4);
        QCOMPARE(result.processedCount, 2);
        QCOMPARE(result.renamedCount, 2);
        QCOMPARE(result.metadataWrittenCount, 2);
        QCOMPARE(progress.size(), 2);
        QCOMPARE(QDir(photos()).entryList(QDir::Files, QDir::Name),
                 (QStringList{"c.jpg", "d.jpg", "done_1.jpg", "done_2.jpg"}));
        QCOMPARE(exifToolTag(photos() + "/done_2.jpg", "EXIF:Make"), QStringLiteral("Leica"));
        // The items still carry their original paths, so reading these two also shows that the
        // files were not moved.
        QCOMPARE(readFile(items[2].path), bytes["c.jpg"]);
        QCOMPARE(readFile(items[3].path), bytes["d.jpg"]);
        // The undo log covers exactly the photos done.
        const UndoLog log = parseUndoLog(readFile(undoLogPath()));
        QCOMPARE(log.operations.size(), 2);
        QCOMPARE(log.operations[1].originalPath, items[1].path);
        QCOMPARE(log.operations[1].newPath, photos() + "/done_2.jpg");
    }

    // A flag that is passed but never raised must not mark the result as cancelled. The photo that
    // does not exist counts in the total but not as processed, which gives 2 and 1.
    void uncancelledBatchCountsEveryPhoto()
    {
        cancellation = std::make_shared<CancellationFlag>();
        const auto result = apply({photoItem(writePhoto(photos(), "a.jpg")), photoItem(photos() + "/gone.jpg")},
                                  {}, "n");
        QVERIFY(!result.cancelled);
        QCOMPARE(result.totalCount, 2);
        QCOMPARE(result.processedCount, 1);
    }

    // Sequence numbers belong to positions in the list, not to photos that were found. With the
    // second of three missing, the others become shot_01 and shot_03, and shot_02 stays unused.
    // Progress likewise goes from 1 to 3 of 3.
    void missingPhotoKeepsItsPosition()
    {
        const QString first = writePhoto(photos(), "a.jpg");
        const QString missing = photos() + "/b.jpg";
        const QString third = writePhoto(photos(), "c.jpg");

        const auto result = apply({photoItem(first), photoItem(missing), photoItem(third)},
                                  mapOf({{"EXIF.Make", "Leica"}}), "shot_{sequence:2}");

        QCOMPARE(progress.size(), 2);
        QCOMPARE(progress[0].current, 1);
        QCOMPARE(progress[1].current, 3);
        QCOMPARE(progress[1].total, 3);
        QCOMPARE(progress[1].path, third);
        QCOMPARE(result.processedCount, 2);
        QCOMPARE(result.renamedCount, 2);
        QCOMPARE(result.metadataWrittenCount, 2);
        QCOMPARE(errorMessages(result.warnings), QStringList{"File not found: " + missing});
        // A missing photo gets no entry at all, unlike a photo that exists but keeps its name,
        // which is listed with two equal paths.
        QCOMPARE(entriesOf(result.pathUpdates),
                 (QStringList{first + " -> " + photos() + "/shot_01.jpg",
                              third + " -> " + photos() + "/shot_03.jpg"}));
        // Metadata went in before the rename.
        QCOMPARE(exifToolTag(photos() + "/shot_03.jpg", "EXIF:Make"), QStringLiteral("Leica"));
    }

    // Each retry adds its number to the name tried last, not to the planned one. The second photo
    // finds beach.jpg taken and gets beach_1.jpg; the third finds beach.jpg and beach_1.jpg taken
    // and ends as beach_1_2.jpg.
    void collidingNamesAccumulateSuffixes()
    {
        QList<PhotoItem> items;
        for (const QString name : {"a.jpg", "b.jpg", "c.jpg"})
            items << photoItem(writePhoto(photos(), name));

        const auto result = apply(items, {}, "beach");

        QCOMPARE(result.renamedCount, 3);
        QCOMPARE(result.metadataWrittenCount, 0);
        QCOMPARE(errorMessages(result.warnings), QStringList{});
        QCOMPARE(QDir(photos()).entryList(QDir::Files, QDir::Name),
                 (QStringList{"beach.jpg", "beach_1.jpg", "beach_1_2.jpg"}));
        QCOMPARE(result.pathUpdates.at(items[2].path), photos() + "/beach_1_2.jpg");
    }

    // The title that the template is about to write wins over the one loaded earlier, so the name
    // fits the metadata the file will have. Spaces become underscores in the file name but stay in
    // the tag, and the extension keeps its capitals.
    void titleComesFromTheTemplate()
    {
        const QString photo = writePhoto(photos(), "IMG_0001.JPG");
        const auto result = apply({photoItem(photo, mapOf({{"Title", "Old summary title"}}))},
                                  mapOf({{"XMP.Title", "Harbour at dusk"}}), "{title}");

        const QString renamed = photos() + "/Harbour_at_dusk.JPG";
        QCOMPARE(errorMessages(result.warnings), QStringList{});
        QCOMPARE(result.pathUpdates.at(photo), renamed);
        QCOMPARE(exifToolTag(renamed, "XMP-dc:Title"), QStringLiteral("Harbour at dusk"));
    }

    void titleFallbacks_data()
    {
        // Null and empty differ here. A null string leaves the key out, and the file name steps
        // in; a title that is present but blank is a case of its own, covered in badInput.
        QTest::addColumn<QString>("summaryTitle"); // null: no "Title" in the summary
        QTest::addColumn<QString>("expectedName");

        QTest::newRow("summary title") << "From summary" << "From_summary.jpg";
        QTest::newRow("file name without extension") << QString() << "IMG_0001.jpg";
    }

    // The template is empty in both rows, so it offers no title and the name has to come from the
    // photo: first its summary, then its file name without the extension.
    void titleFallbacks()
    {
        QFETCH(QString, summaryTitle);
        QFETCH(QString, expectedName);
        const QString photo = writePhoto(photos(), "IMG_0001.jpg");
        const TextMap summary = summaryTitle.isNull() ? TextMap{} : mapOf({{"Title", summaryTitle}});
        const auto result = apply({photoItem(photo, summary)}, {}, "{title}");
        QCOMPARE(result.pathUpdates.at(photo), photos() + "/" + expectedName);
    }

    // Names are planned before the write, from the metadata the file is expected to have
    // afterwards. A merge keeps the loaded ISO of 200 and adds Jane, which gives 200_Jane.
    // Replace-all drops the old values, so the ISO token has none and leaves its own word, iso,
    // while the author still comes from the template.
    void metadataTokensUseThePrediction_data()
    {
        QTest::addColumn<bool>("replaceAll");
        QTest::addColumn<QString>("expectedName");

        QTest::newRow("merge keeps the loaded metadata") << false << "200_Jane.jpg";
        QTest::newRow("replace-all starts empty") << true << "iso_Jane.jpg";
    }

    void metadataTokensUseThePrediction()
    {
        QFETCH(bool, replaceAll);
        QFETCH(QString, expectedName);
        const QString photo = writePhoto(photos(), "a.jpg");
        // The ISO value is handed over through the item's full metadata, and the template does not
        // set it, so that map is what the merge row depends on.
        const auto result = apply({photoItem(photo, {}, mapOf({{"EXIF:ISO", "200"}}))},
                                  mapOf({{"XMP.Creator", "Jane"}}), "{metadata:iso}_{metadata:author}",
                                  replaceAll ? MetadataMergeStrategy::replaceAll
                                             : MetadataMergeStrategy::mergeOverwrite);
        QCOMPARE(errorMessages(result.warnings), QStringList{});
        QCOMPARE(result.pathUpdates.at(photo), photos() + "/" + expectedName);
    }

    // Compares the log byte for byte, so the order of the keys, the indentation and the missing
    // line break at the end all count as part of the format.
    void undoLogRecordsTheBatch()
    {
        const QString kept = writePhoto(photos(), "keep.jpg");
        const QString renamed = writePhoto(photos(), "b.jpg");

        const auto result = apply({photoItem(kept, mapOf({{"Title", "keep"}})),
                                   photoItem(renamed, mapOf({{"Title", "second"}}))},
                                  {}, "{title}");
        // The first photo's name is its own: listed with equal paths, not renamed, not counted.
        const QString second = photos() + "/second.jpg";
        // Both photos are processed, but only one changes its name, so the two counts differ.
        QCOMPARE(result.renamedCount, 1);
        QCOMPARE(result.processedCount, 2);
        QCOMPARE(errorMessages(result.warnings), QStringList{});
        QCOMPARE(entriesOf(result.pathUpdates), (QStringList{kept + " -> " + kept, renamed + " -> " + second}));

        // After the keys of the renames, what undo needs: each file as the batch left it, the
        // tags the write replaced (none for a template without values), and the strategy.
        const auto fileState = [](const QString& path) {
            const QFileInfo file(path);
            return "      \"size\": " + QString::number(file.size()) + ",\n" +
                   "      \"modifiedMs\": " + QString::number(file.lastModified().toMSecsSinceEpoch()) + ",\n";
        };
        // The timestamp and the batch id show the same instant, once in full and once in compact
        // form. Both are in UTC and carry microseconds.
        const QByteArray expected = ("{\n"
                                     "  \"timestampUtc\": \"2026-03-05T10:20:30.123456Z\",\n"
                                     "  \"template\": \"Studio\",\n"
                                     "  \"convention\": \"Dated\",\n"
                                     "  \"operations\": [\n"
                                     "    {\n"
                                     "      \"originalPath\": \"" + kept + "\",\n"
                                     "      \"newPath\": \"" + kept + "\",\n" +
                                     fileState(kept) +
                                     "      \"previousTags\": {}\n"
                                     "    },\n"
                                     "    {\n"
                                     "      \"originalPath\": \"" + renamed + "\",\n"
                                     "      \"newPath\": \"" + second + "\",\n" +
                                     fileState(second) +
                                     "      \"previousTags\": {}\n"
                                     "    }\n"
                                     "  ],\n"
                                     "  \"strategy\": \"mergeOverwrite\",\n"
                                     "  \"batchId\": \"20260305T102030123456Z\"\n"
                                     "}").toUtf8();
        QCOMPARE(readFile(undoLogPath()), expected);
    }

    // Date tokens are filled in local time, while the undo log uses UTC. The expected text goes
    // through fromMSecsSinceEpoch, which converts to the zone of the machine, so the test holds in
    // any time zone. On a machine set to UTC the name is 2026-03-05_102030.jpg.
    void namesUseTheClockOfTheBatch()
    {
        const QString photo = writePhoto(photos(), "a.jpg");
        const auto result = apply({photoItem(photo)}, {}, "{year}-{month}-{day}_{hour}{minute}{second}");
        const QString expected =
            QDateTime::fromMSecsSinceEpoch(1772706030123LL).toString("yyyy-MM-dd_HHmmss") + ".jpg";
        QCOMPARE(result.pathUpdates.at(photo), photos() + "/" + expected);
    }

    // A batch that finds none of its photos still ends normally: one warning for each in list
    // order, no progress, and an undo log whose list of operations is empty.
    void everyPhotoMissing()
    {
        const auto result = apply({photoItem(photos() + "/x.jpg"), photoItem(photos() + "/y.jpg")},
                                  mapOf({{"EXIF.Make", "Leica"}}), "n");
        QCOMPARE(result.processedCount, 0);
        QCOMPARE(progress.size(), 0);
        QCOMPARE(errorMessages(result.warnings), (QStringList{"File not found: " + photos() + "/x.jpg",
                                               "File not found: " + photos() + "/y.jpg"}));
        QVERIFY(readFile(undoLogPath()).endsWith(
            "\"operations\": [],\n  \"strategy\": \"mergeOverwrite\",\n  \"batchId\": \"20260305T102030123456Z\"\n}"));
    }

    // Losing ExifTool costs the metadata but not the renames. The batch reports it once for all
    // photos, not once for each.
    void renamesGoOnWithoutExifTool()
    {
        const QString first = writePhoto(photos(), "a.jpg");
        const QString second = writePhoto(photos(), "b.jpg");

        const auto result = [&] {
            // The guard's scope ends with this lambda, so it is gone before exifToolTag needs an
            // ExifTool to read the tag back.
            const PathGuard noSystemExifTool(test->root.path() + "/empty-path");
            return apply({photoItem(first), photoItem(second)}, mapOf({{"XMP.Title", "T"}}),
                         "renamed_{sequence}");
        }();

        QCOMPARE(result.renamedCount, 2);
        QCOMPARE(result.metadataWrittenCount, 0);
        QCOMPARE(errorMessages(result.warnings).size(), 1);
        QVERIFY2(errorMessages(result.warnings)[0].startsWith("Metadata engine unavailable. Renames will proceed, metadata "
                                               "writes skipped: Bad state: No usable ExifTool binary found."),
                 qPrintable(errorMessages(result.warnings)[0]));
        QVERIFY(QFileInfo(photos() + "/renamed_1.jpg").isFile());
        QVERIFY(QFileInfo(photos() + "/renamed_2.jpg").isFile());
        // An empty answer means that the file has no title, which matches the written count of 0.
        QCOMPARE(exifToolTag(photos() + "/renamed_1.jpg", "XMP-dc:Title"), QString());
    }

    void writeThatRaisesIsReportedPerPhoto()
    {
        // An ExifTool beside the program that removes itself and dies while it writes the group
        // (the records of both photos are taken before); with no other ExifTool on PATH, the
        // writes photo by photo cannot start at all.
        writeFakeExifTool(test->directories->executableDir(), "exiftool",
                    "if [ \"$1\" = -ver ]; then echo 12.57; exit 0; fi\n"
                    // -X as an argument of its own: the test's folder name may hold "-X" too.
                    "case \" $* \" in *' -X '*) echo '<RDF/>'; exit 0;; esac\n"
                    "case \"$*\" in *a.jpg*) /bin/rm -f \"$0\"; kill -9 $$;; esac\n"
                    "echo vanished >&2; exit 1");
        // This guard stays until the end of the test. No check below reads a tag, so no working
        // ExifTool is needed again.
        const PathGuard noSystemExifTool(test->root.path() + "/empty-path");
        const QString first = writePhoto(photos(), "a.jpg");
        const QString second = writePhoto(photos(), "b.jpg");

        const auto result = apply({photoItem(first), photoItem(second)},
                                  mapOf({{"EXIF.Make", "Leica"}}), "renamed_{sequence}");

        // Each photo's own write cannot start and raises: one warning per photo, in order.
        QVERIFY2(errorMessages(result.warnings).size() == 2, qPrintable(errorMessages(result.warnings).join('\n')));
        // The warnings name the file as it was before the batch, although both photos have been
        // renamed by the time the result is read.
        QVERIFY2(errorMessages(result.warnings)[0].startsWith("Metadata write failed for a.jpg: "), qPrintable(errorMessages(result.warnings)[0]));
        QVERIFY2(errorMessages(result.warnings)[1].startsWith("Metadata write failed for b.jpg: "), qPrintable(errorMessages(result.warnings)[1]));
        QCOMPARE(result.renamedCount, 2);
        QCOMPARE(result.metadataWrittenCount, 0);
    }

    // Each bad photo gives its warning; the good photo after it is still written and renamed.
    void badInput_data()
    {
        // Each row makes the first photo bad in one way. Whether it is still renamed depends on
        // the kind: a failed metadata write does not stop the rename, but a deleted file or an
        // unusable name does.
        QTest::addColumn<QString>("kind");
        // %1 stands for the full path and %2 for the file name alone; the test fills them in as
        // plain text once the path of the bad photo is known.
        QTest::addColumn<QString>("expectedWarning"); // start of the bad photo's last warning
        QTest::addColumn<bool>("badRenamed");

        QTest::newRow("file exiftool cannot write") << "corrupt" << "Failed writing EXIF:Make for %1: " << true;
        QTest::newRow("photo deleted during the batch")
            << "deleted" << "Rename failed for %2: No such file or directory" << false;
        QTest::newRow("name that would be empty") << "empty" << "Rename failed for %2: The new name is empty"
                                                  << false;
        // The title has 300 letters, and with ".jpg" the name comes to 304 bytes, above the limit
        // of 255.
        QTest::newRow("name longer than the file system allows")
            << "long" << "Rename failed for %2: The new name is 304 bytes long; the file system allows at most 255"
            << false;
    }

    void badInput()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expectedWarning);
        QFETCH(bool, badRenamed);

        // These defaults suit the rows about the file itself. The rows about names change the
        // pattern to {title} and give the bad photo a title that cannot be used.
        QString bad = photos() + "/a.jpg";
        TextMap badSummary;
        QString pattern = "renamed_{sequence}";
        if (kind == "corrupt") {
            writeFile(bad, "not a picture");
        } else if (kind == "deleted") {
            writePhoto(photos(), "a.jpg");
            // The path is captured by value, because the hook is a member and lives on after this
            // function's local variables are gone.
            onProgress = [bad](const BatchApplyProgress& reported) {
                if (reported.path == bad)
                    QFile::remove(bad);
            };
        } else if (kind == "empty") {
            bad = photos() + "/IMG_0001"; // no extension, and a blank title
            writePhoto(photos(), "a.jpg");
            // Nullopt means that the rename reported no error. The photo now has no extension, so
            // a blank title leaves nothing at all to make a name from.
            QCOMPARE(renameWithoutReplacing(photos() + "/a.jpg", bad), std::nullopt);
            badSummary = mapOf({{"Title", ""}});
            pattern = "{title}";
        } else if (kind == "long") {
            writePhoto(photos(), "a.jpg");
            badSummary = mapOf({{"Title", QString(300, 'x')}});
            pattern = "{title}";
        }
        const QString good = writePhoto(photos(), "good.jpg");
        // The good photo becomes renamed_2 under either pattern: as the second in the sequence, or
        // through this title when the pattern is {title}. One expected target therefore fits every
        // row.
        const PhotoItem goodItem = photoItem(good, mapOf({{"Title", "renamed_2"}}));

        const auto result = apply({photoItem(bad, badSummary), goodItem}, mapOf({{"EXIF.Make", "Leica"}}), pattern);

        // The bad photo counts as processed even when its rename fails, because it was there when
        // its turn came.
        QCOMPARE(result.processedCount, 2);
        QVERIFY(!errorMessages(result.warnings).isEmpty());
        const QString expected =
            QString(expectedWarning).replace("%1", bad).replace("%2", QFileInfo(bad).fileName());
        // Only the last warning is compared, since a failed metadata write may have added its own
        // warning before the one about the rename.
        QVERIFY2(errorMessages(result.warnings).last().startsWith(expected), qPrintable(errorMessages(result.warnings).join('\n')));
        for (const QString& warning : errorMessages(result.warnings))
            QVERIFY2(!warning.contains("good.jpg"), qPrintable(warning));
        // A photo whose rename failed is still listed, with its old path as the new one, so the
        // lookup works in every row.
        QCOMPARE(result.pathUpdates.at(bad) != bad, badRenamed);

        const QString goodTarget = photos() + "/renamed_2.jpg";
        QCOMPARE(result.pathUpdates.at(good), goodTarget);
        QCOMPARE(exifToolTag(goodTarget, "EXIF:Make"), QStringLiteral("Leica"));
    }

    // Any directory entry takes a name, a symbolic link whose destination is gone included; the
    // photo moves on to the next free name and the entry, and where a link points, stay untouched.
    void everyEntryTakesAName_data()
    {
        // With beach.jpg occupied in each of these ways, the photo has to end as beach_1.jpg. The
        // dangling link is the tricky row: QFileInfo::exists() follows links and returns false for
        // it, although the name is in use.
        QTest::addColumn<QString>("occupant");

        QTest::newRow("file") << "file";
        QTest::newRow("folder") << "folder";
        QTest::newRow("dangling link") << "dangling link";
        QTest::newRow("link to a file") << "link to a file";
    }

    void everyEntryTakesAName()
    {
        QFETCH(QString, occupant);
        const QString photo = writePhoto(photos(), "a.jpg");
        const QByteArray photoBytes = readFile(photo);
        const QString taken = photos() + "/beach.jpg";
        // Neither this file nor its folder is created by the test. If either exists after the
        // batch, something was written through the link.
        const QString linkDestination = test->root.path() + "/elsewhere/beach.jpg";
        if (occupant == "file")
            writeFile(taken, "another photo");
        else if (occupant == "folder")
            QVERIFY(QDir().mkpath(taken));
        else if (occupant == "dangling link")
            QVERIFY(QFile::link(linkDestination, taken));
        else if (occupant == "link to a file")
            QVERIFY(QFile::link(photo, taken));

        const auto result = apply({photoItem(photo)}, {}, "beach");

        QCOMPARE(errorMessages(result.warnings), QStringList{});
        QCOMPARE(result.renamedCount, 1);
        QCOMPARE(result.pathUpdates.at(photo), photos() + "/beach_1.jpg");
        QCOMPARE(readFile(photos() + "/beach_1.jpg"), photoBytes);
        // These two checks hold for all rows, but they matter for the dangling link: the photo
        // must not have landed at the place it points to.
        QVERIFY(!QFileInfo::exists(linkDestination));
        QVERIFY(!QFileInfo::exists(test->root.path() + "/elsewhere"));
        // The state is read after the batch. For links the stored target is compared rather than
        // any content, because neither target exists at this point.
        const QFileInfo takenAfter(taken);
        if (occupant == "file")
            QCOMPARE(readFile(taken), QByteArray("another photo"));
        else if (occupant == "folder")
            QVERIFY(takenAfter.isDir() && !takenAfter.isSymLink());
        else
            QCOMPARE(takenAfter.symLinkTarget(), occupant == "dangling link" ? linkDestination : photo);
    }

    // A name that holds a control character (a NUL would cut it short at the file system and send
    // every photo onto one file) is refused for each photo; titles and metadata values lose theirs.
    void controlCharactersNeverReachAName_data()
    {
        // The pattern and the title are treated differently. A control character in the pattern
        // refuses the name and the photo keeps its old one; in a title it is removed or replaced,
        // and the rename goes ahead.
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("title");
        // Listed in the order of the photos, and also sorted by name, because the test uses the
        // same list for the folder listing and for each photo's new path.
        QTest::addColumn<QStringList>("names");    // of the three photos afterwards
        QTest::addColumn<QString>("refusal");      // empty: no warning

        // Built from a QChar, so the string has a length of one and really holds the character. A
        // NUL inside a plain literal would end the text early.
        const QString nul(QChar(0));
        QTest::newRow("NUL in the pattern")
            << "shot" + nul + "{sequence}" << "T" << QStringList{"a.jpg", "b.jpg", "c.jpg"}
            << "The new name contains the control character U+0000";
        QTest::newRow("delete character in the pattern")
            << "shot_{sequence}" + QString(QChar(0x7F)) << "T" << QStringList{"a.jpg", "b.jpg", "c.jpg"}
            << "The new name contains the control character U+007F";
        QTest::newRow("escape in the pattern")
            << QString(QChar(0x1B)) + "{sequence}" << "T" << QStringList{"a.jpg", "b.jpg", "c.jpg"}
            << "The new name contains the control character U+001B";
        // The NUL is dropped without a replacement, so all three photos want Seaside.jpg, and the
        // second and third take the suffixes _1 and _1_2.
        QTest::newRow("NUL in the template title")
            << "{title}" << "Sea" + nul + "side" << QStringList{"Seaside.jpg", "Seaside_1.jpg", "Seaside_1_2.jpg"}
            << "";
        // A line break turns into an underscore like a space does, so the two words stay apart.
        QTest::newRow("line break in the template title")
            << "{title}_{sequence}" << "Sea\nside" << QStringList{"Sea_side_1.jpg", "Sea_side_2.jpg", "Sea_side_3.jpg"}
            << "";
    }

    void controlCharactersNeverReachAName()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, title);
        QFETCH(QStringList, names);
        QFETCH(QString, refusal);

        // The title comes from each photo's summary and the template is empty: nothing is
        // written, so every file keeps its bytes and can be followed by its content.
        QList<PhotoItem> items;
        QMap<QString, QByteArray> bytes;
        const QStringList originalNames{"a.jpg", "b.jpg", "c.jpg"};
        for (int i = 0; i < originalNames.size(); ++i) {
            // Each photo gets its own shade, with red at 20, 110 and 200, so the three files
            // differ in content. Equal files would hide a mix-up when they are followed by their
            // bytes.
            const QString path = writePhoto(photos(), originalNames[i], QSize(64, 48), QColor(20 + 90 * i, 90, 160));
            items << photoItem(path, mapOf({{"Title", title}}));
            bytes[originalNames[i]] = readFile(path);
        }

        // Not even a warning on the console: no file-system call sees a path it cannot take.
        QTest::failOnWarning(QRegularExpression(".*"));
        const auto result = apply(items, {}, pattern);

        QStringList expectedWarnings;
        for (const PhotoItem& item : items) {
            // A refused pattern gives one warning for each photo, in list order and with its old
            // file name. An empty refusal leaves the list empty, which then demands a result
            // without warnings.
            if (!refusal.isEmpty())
                expectedWarnings << "Rename failed for " + item.fileName + ": " + refusal;
        }
        QCOMPARE(errorMessages(result.warnings), expectedWarnings);
        // The filter also lists folders and, through QDir::System, entries such as broken links,
        // so a stray leftover of any of these kinds would make the comparison fail.
        QCOMPARE(QDir(photos()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name),
                 names);
        for (int i = 0; i < items.size(); ++i) {
            const QString now = result.pathUpdates.at(items[i].path);
            // For refused names the new path equals the old one, so the same check covers the
            // photos that stayed and those that moved.
            QCOMPARE(now, photos() + "/" + names[i]);
            QCOMPARE(readFile(now), bytes[items[i].fileName]);
        }
        QCOMPARE(result.renamedCount, refusal.isEmpty() ? 3 : 0);
    }

    // Renames that are already done are not taken back or hidden when the final log fails. The
    // result keeps its counts and paths, and the failure is added as a single warning.
    void undoLogFailureKeepsTheResult()
    {
        // The journal can be written, the log at the end cannot (a folder sits at its name).
        QDir().mkpath(undoLogPath());
        const QString photo = writePhoto(photos(), "a.jpg");

        const auto result = apply({photoItem(photo)}, {}, "renamed");

        QCOMPARE(result.renamedCount, 1);
        QCOMPARE(result.pathUpdates.at(photo), photos() + "/renamed.jpg");
        QVERIFY(QFileInfo(photos() + "/renamed.jpg").isFile());
        QVERIFY2(errorMessages(result.warnings).size() == 1 && errorMessages(result.warnings)[0].startsWith("Could not write undo log: "),
                 qPrintable(errorMessages(result.warnings).join('\n')));
        // The journal stays: the next start still knows what the batch did.
        QVERIFY(QFileInfo::exists(test->directories->documentsDir() + "/apply_logs/journal.jsonl"));
    }

    // The journal has to be in place before the first photo is changed. A plain file where its
    // folder belongs makes that impossible, so the call throws, and the photo keeps its name and
    // its bytes.
    void batchThatCannotBeJournaledTouchesNothing()
    {
        writeFile(test->directories->documentsDir() + "/apply_logs", "a file where the folder should be");
        const QString photo = writePhoto(photos(), "a.jpg");
        const QByteArray before = readFile(photo);

        // With a tag to write and a new name, this batch would have changed both the content and
        // the path, so the two checks below would notice either.
        QVERIFY_THROWS_EXCEPTION(PlatformError, apply({photoItem(photo)}, mapOf({{"EXIF.Make", "Leica"}}), "renamed"));

        QCOMPARE(readFile(photo), before);
        QVERIFY(!QFileInfo::exists(photos() + "/renamed.jpg"));
    }

    // Reading the provider twice must return the same object, which the comparison of addresses
    // shows. The creation order lists a service after those it is built on, so asking for the
    // batch service alone brings up the other two first.
    void containerSharesTheExifToolService()
    {
        ServiceContainer container(test->platform());
        BatchApplyService& fromContainer = container.read(batchApplyServiceProvider);
        QCOMPARE(&container.read(batchApplyServiceProvider), &fromContainer);
        // The batch follows the RAW settings, so the settings holder comes first too.
        QCOMPARE(container.creationOrder(), (QStringList{"exifToolServiceProvider", "appSettingsControllerProvider",
                                                         "batchApplyServiceProvider"}));
    }
};

// The generated .moc include follows the class because the meta-object code in it needs the full
// class definition.
QUILLMAR_TEST(BatchApplyTest);
#include "batch_apply_test.moc"
