/*
 * Interrupts batches and undos partway and checks that what was left on disk can be found, undone,
 * kept or resumed. A progress callback throws at a chosen photo, which ends the work with its
 * journal still in the documents folder. BatchRecoveryService::find() then works out from that
 * journal and the photos themselves what was touched, and undoInterrupted() or keep() answers it.
 * To prove a restore, tests compare the tags and names of the whole folder before and after. Many
 * of the numbers follow from the journal's groups of 16 photos.
 */
#include "services/batch_apply_service.h"
#include "services/batch_history.h"
#include "services/batch_journal.h"
#include "services/batch_recovery.h"
#include "services/exiftool_service.h"
#include "services/undo_last_batch_service.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "utils/error_messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace testing_support;
using nlohmann::ordered_json;

namespace {

// What a crash leaves: the batch or undo stops dead where it is, its journal on disk.
struct PowerCut : std::runtime_error {
    // Its own type, so that the tests can tell the planned cut from an error raised by the batch
    // or the undo itself.
    PowerCut() : std::runtime_error("power cut") {}
};

PhotoItem photoItem(const QString& path)
{
    return PhotoItem{.path = path, .fileName = QFileInfo(path).fileName()};
}

// One field each from XMP, IPTC and EXIF, so an undo has to restore three kinds of metadata and
// not just one.
TextMap fields()
{
    TextMap values;
    values["XMP.Title"] = "Harbour at dusk";
    values["IPTC.Keywords"] = "sea, boats";
    values["EXIF.Artist"] = "Ann Example";
    return values;
}

// Every photo of the folder: its name to its tags as ExifTool reads them (group family 1), without
// the file system's own values.
QMap<QString, QString> folderAsExifToolReadsIt(const QString& folder)
{
    // Keyed by file name, so comparing two of these maps checks names and tags together: a photo
    // with the right tags under the wrong name still differs.
    QMap<QString, QString> result;
    const ProcessResult read = runExifTool({"-j", "-G1", "-a", "-s", "-ext", "*", folder});
    // Parsing empty output would throw, so no output is treated as a folder without photos.
    if (read.standardOutput.trimmed().isEmpty())
        return result;
    const ordered_json json = ordered_json::parse(read.standardOutput.toStdString());
    for (const auto& photo : json) {
        ordered_json tags = photo;
        // These values can change when a file is rewritten, even if its tags end up the same, so
        // they would make a correct undo look wrong. The file name is not lost, as it becomes the
        // key of the map.
        for (const char* key : {"SourceFile", "System:FileSize", "System:FileModifyDate", "System:FileAccessDate",
                                "System:FileInodeChangeDate", "System:FileName"})
            tags.erase(key);
        result[QFileInfo(QString::fromStdString(photo["SourceFile"].get<std::string>())).fileName()] =
            QString::fromStdString(tags.dump());
    }
    return result;
}

// The journal holds one JSON record per line. The last newline leaves an empty piece after the
// split, which is skipped; a line cut short would make parse() throw, so this is for whole
// journals only.
QList<ordered_json> journalRecords(const QString& documentsDir)
{
    QList<ordered_json> records;
    for (const QByteArray& line : readFile(batchJournalPath(documentsDir)).split('\n')) {
        if (!line.isEmpty())
            records << ordered_json::parse(line.toStdString());
    }
    return records;
}

// A record names its kind by a key whose value is the photo's position, counted from 1, as in
// {"done": 17, ...}. The header has neither key and drops out. Positions come back in journal
// order.
QList<int> positionsOf(const QList<ordered_json>& records, const char* kind)
{
    QList<int> positions;
    for (const ordered_json& record : records) {
        if (record.contains(kind))
            positions << record[kind].get<int>();
    }
    return positions;
}

// Both ends are included: range(1, 3) gives 1, 2, 3.
QList<int> range(int from, int to)
{
    QList<int> numbers;
    for (int n = from; n <= to; ++n)
        numbers << n;
    return numbers;
}

} // namespace

// The services work on one documents folder, which is how they meet: the batch leaves its journal
// there, recovery finds it, and the undo reads the log there. No state is passed between them by
// the tests.
class BatchRecoveryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatform> test;
    std::unique_ptr<ExifToolService> exifTool;
    std::unique_ptr<BatchApplyService> batch;
    std::unique_ptr<UndoLastBatchService> undo;
    // Built on the same undo object the tests call directly, so it is declared after it and
    // destroyed before it.
    std::unique_ptr<BatchRecoveryService> recovery;

    QString photos() const { return test->root.path() + "/photos"; }
    QString documents() const { return test->directories->documentsDir(); }

    // Numbers count from 1 while the list counts from 0: items[0] is photo_01.jpg. The two-digit
    // padding keeps name order equal to batch order.
    QList<PhotoItem> makePhotos(int count, const QString& stem = "photo")
    {
        QList<PhotoItem> items;
        for (int n = 1; n <= count; ++n)
            items << photoItem(writePhoto(photos(), QStringLiteral("%1_%2.jpg").arg(stem).arg(n, 2, 10, QChar('0'))));
        return items;
    }

    // Always writes the three fields and renames, so a photo the batch has finished differs from
    // its start in both tags and name.
    BatchApplyResult runBatch(const QList<PhotoItem>& items, const QString& pattern,
                              MetadataMergeStrategy strategy = MetadataMergeStrategy::mergeOverwrite,
                              BatchApplyService::ProgressCallback onProgress = {})
    {
        const MetadataTemplate metadataTemplate{.id = "t", .name = "Studio", .fields = fields()};
        const RenameConvention convention{.id = "c", .name = "Numbered", .pattern = pattern};
        return awaitTask(batch->apply(items, metadataTemplate, convention, strategy, onProgress));
    }

    // Runs the batch and cuts it at photo `cutAt`, as it is about to be written.
    void runBatchCutAt(const QList<PhotoItem>& items, int cutAt, MetadataMergeStrategy strategy)
    {
        // The exception leaves through the batch's own coroutine and comes out of awaitTask(), so
        // the batch never reaches the step that folds its journal into the undo log.
        BatchApplyService::ProgressCallback cut = [cutAt](BatchApplyProgress progress) -> QCoro::Task<void> {
            if (progress.current == cutAt)
                throw PowerCut();
            co_return;
        };
        // Also fails when the batch runs to its end, for example if cutAt is larger than the
        // number of photos.
        QVERIFY_THROWS_EXCEPTION(PowerCut, runBatch(items, "shot_{sequence:3}", strategy, cut));
    }

private slots:
    // Built in order of need: the batch and the undo share one ExifToolService, and recovery takes
    // the undo. The photo folder is created here so that it exists before any photo is written.
    void init()
    {
        test = std::make_unique<TestPlatform>();
        QDir().mkpath(photos());
        exifTool = std::make_unique<ExifToolService>(MetadataTagMapper(), test->platform());
        batch = std::make_unique<BatchApplyService>(*exifTool, test->directories);
        undo = std::make_unique<UndoLastBatchService>(*exifTool, test->directories);
        recovery = std::make_unique<BatchRecoveryService>(*undo, test->directories);
    }

    // Twenty photos make two groups, 1 to 16 and 17 to 20, so looking at photos 1 and 17 shows the
    // journal at the start of each. Intents must come before the writes, because after a crash
    // they are the only record of a photo that was changed but not yet reported as done.
    void intentsReachTheDiskAGroupAheadOfTheWrites()
    {
        const QList<PhotoItem> items = makePhotos(20);
        QMap<int, QList<ordered_json>> seen;
        BatchApplyService::ProgressCallback look = [&](BatchApplyProgress progress) -> QCoro::Task<void> {
            // The journal is copied here because it is gone once the batch has ended.
            if (progress.current == 1 || progress.current == 17)
                seen[progress.current] = journalRecords(documents());
            co_return;
        };
        runBatch(items, "shot_{sequence:3}", MetadataMergeStrategy::mergeOverwrite, look);

        // Before the first photo is touched: the header, then the intents of its whole group.
        QCOMPARE(QString::fromStdString(seen[1].at(0)["journal"].get<std::string>()), QStringLiteral("batch"));
        QCOMPARE(seen[1].at(0)["total"].get<int>(), 20);
        QCOMPARE(positionsOf(seen[1], "intent"), range(1, 16));
        QCOMPARE(positionsOf(seen[1], "done"), QList<int>{});
        // The next group's intents go out with the first group's outcomes.
        QCOMPARE(positionsOf(seen[17], "intent"), range(1, 20));
        QCOMPARE(positionsOf(seen[17], "done"), range(1, 16));
        // Record 0 is the header, so record 1 is the intent of the first photo.
        const ordered_json intent = seen[1].at(1);
        QCOMPARE(QString::fromStdString(intent["operation"]["originalPath"].get<std::string>()), items[0].path);
        QCOMPARE(QString::fromStdString(intent["operation"]["newPath"].get<std::string>()),
                 photos() + "/shot_001.jpg");
        // The tags to go back to are on disk before the photo is written, so it can be restored
        // even if its outcome was never recorded.
        QVERIFY(intent["operation"].contains("previousTags"));

        // A batch that ends folds its journal into the undo log, keys of the log first.
        QVERIFY(!QFileInfo::exists(batchJournalPath(documents())));
        const ordered_json log = ordered_json::parse(readFile(undoLogFilePath(documents())).toStdString());
        QStringList keys;
        for (const auto& [key, value] : log.items())
            keys << QString::fromStdString(key);
        // ordered_json keeps keys in file order, so this checks the order in the log as well as
        // which keys it has.
        QCOMPARE(keys, (QStringList{"timestampUtc", "template", "convention", "operations", "strategy", "batchId"}));
        QCOMPARE(log["operations"].size(), size_t(20));
        QVERIFY(!recovery->find());
    }

    void runningBatchIsNotTakenForAnInterruptedOne()
    {
        const QList<PhotoItem> items = makePhotos(3);
        // Both start at the value that fails, so the test cannot pass if the callback never
        // reaches photo 2.
        bool foundWhileRunning = true;
        bool journalKept = false;
        BatchApplyService::ProgressCallback look = [&](BatchApplyProgress progress) -> QCoro::Task<void> {
            // No photo has been written yet at this point, since the group is still being
            // reported. After a cut in this same state no journal is left once find() has looked,
            // so the check on the file matters: a running batch must not lose its journal to
            // someone looking.
            if (progress.current == 2) {
                // As the window or the command line of a second start would look at it.
                foundWhileRunning = recovery->find().has_value();
                journalKept = QFileInfo::exists(batchJournalPath(documents()));
            }
            co_return;
        };
        QCOMPARE(runBatch(items, "shot_{sequence:3}", MetadataMergeStrategy::mergeOverwrite, look).renamedCount, 3);
        QVERIFY(!foundWhileRunning);
        QVERIFY(journalKept);
    }

    // The cut falls before, inside and after the first full group, and the last column sets how
    // far the photo in hand had come.
    void interruptedBatchIsFoundAndUndone_data()
    {
        QTest::addColumn<int>("cutAt");
        QTest::addColumn<MetadataMergeStrategy>("strategy");
        // What happened to the photo in hand before the cut, as the disk shows it.
        QTest::addColumn<QString>("inHand");
        const auto merge = MetadataMergeStrategy::mergeOverwrite;
        const auto replace = MetadataMergeStrategy::replaceAll;
        // A cut while a group's photos are reported comes before any of them is written: the
        // groups before it are done, and the photo in hand may have been touched by the cut.
        QTest::newRow("second group") << 18 << merge << "untouched";
        QTest::newRow("replace-all") << 21 << replace << "untouched";
        QTest::newRow("first group, photo in hand written") << 5 << merge << "written";
        // Photos 1 to 16 are done and 19 was written, while 17 and 18 were not touched. So 17
        // photos count, and they are not one unbroken run.
        QTest::newRow("photo in hand written") << 19 << merge << "written";
        QTest::newRow("photo in hand renamed") << 22 << merge << "renamed";
        QTest::newRow("replace-all, photo in hand written") << 20 << replace << "written";
    }

    // The journal has only an intent for the photo in hand, so recovery must look at the disk to
    // learn whether it was changed. Here the test makes that change itself after the cut.
    void interruptedBatchIsFoundAndUndone()
    {
        QFETCH(int, cutAt);
        QFETCH(MetadataMergeStrategy, strategy);
        QFETCH(QString, inHand);
        const QList<PhotoItem> items = makePhotos(24);
        const QMap<QString, QString> before = folderAsExifToolReadsIt(photos());
        runBatchCutAt(items, cutAt, strategy);
        const QString inHandPath = items[cutAt - 1].path;
        const QString inHandTarget = photos() + QStringLiteral("/shot_%1.jpg").arg(cutAt, 3, 10, QChar('0'));
        // The title differs from the one the batch writes, so the photo has to be recognised as
        // changed without holding the batch's values. Renaming comes second, as a state beyond
        // "written".
        if (inHand == "written" || inHand == "renamed")
            QCOMPARE(runExifTool({"-overwrite_original_in_place", "-XMP-dc:Title=cut", inHandPath}).exitCode, 0);
        if (inHand == "renamed")
            QVERIFY(QFile::rename(inHandPath, inHandTarget));
        QStringList expected;
        // Integer division rounds down to whole groups: a cut at 19 gives 18 / 16 * 16 = 16
        // finished photos, and a cut at 5 gives 0.
        for (int n = 0; n < (cutAt - 1) / 16 * 16; ++n)
            expected << items[n].path;
        if (inHand != "untouched")
            expected << inHandPath;
        const int touched = int(expected.size());

        const std::optional<InterruptedWork> work = recovery->find();
        QVERIFY(work);
        // The message counts touched photos, not the position of the cut: a cut at 19 with that
        // photo written reads 17 of 24.
        QCOMPARE(work->message(),
                 QStringLiteral("The last batch was interrupted after %1 of 24 photos.").arg(touched));
        QStringList touchedOriginals;
        for (const UndoLogEntry& entry : work->touched)
            touchedOriginals << entry.originalPath;
        // The entries carry the original paths in batch order, even for photos that now have their
        // new names.
        QCOMPARE(touchedOriginals, expected);
        // A photo that was already renamed must be found under its new name and not be reported as
        // missing.
        QVERIFY(work->missing.isEmpty());
        // Nothing else starts until it is answered.
        QVERIFY_THROWS_EXCEPTION(std::exception, runBatch(items.mid(touched), "other_{sequence}"));

        const UndoResult undone = awaitTask(recovery->undoInterrupted());
        QCOMPARE(errorMessages(undone.warnings), QStringList{});
        QCOMPARE(undone.restoredCount, touched);
        QCOMPARE(folderAsExifToolReadsIt(photos()), before);
        QVERIFY(!QFileInfo::exists(batchJournalPath(documents())));
        QVERIFY(!recovery->find());
        // It stays in the history as an undone batch of the photos it touched.
        const QList<RecordedBatch> history = batch_history::recordedBatches(documents());
        // There is one entry because the batch refused above left none. It lists only the touched
        // photos, not all 24 that were planned.
        QCOMPARE(history.size(), 1);
        QCOMPARE(history[0].log.operations.size(), touched);
        QVERIFY(history[0].log.undoneUtc);
    }

    // Keeping is an answer too: the finished photos stay as they are, and the ordinary undo can
    // still take them back.
    void keptBatchCanBeUndoneLater()
    {
        const QList<PhotoItem> items = makePhotos(20);
        const QMap<QString, QString> before = folderAsExifToolReadsIt(photos());
        runBatchCutAt(items, 18, MetadataMergeStrategy::mergeOverwrite);
        // A crash while a line was being written leaves it cut short; it never counted.
        QFile journal(batchJournalPath(documents()));
        QVERIFY(journal.open(QIODevice::Append));
        // The record has neither its closing brace nor a newline. Photo 17 must not count as done
        // because of it, and the 16 whole records before it must still be read.
        journal.write("{\"done\": 17, \"newPa");
        journal.close();

        QCOMPARE(recovery->find()->doneCount, 16);
        // After this find() reports nothing, so new work may start, but the batch has to be in the
        // undo log for the undo() call below.
        recovery->keep();
        QVERIFY(!recovery->find());
        QVERIFY(QFileInfo::exists(photos() + "/shot_001.jpg"));
        QVERIFY(QFileInfo::exists(items[16].path)); // never touched

        const UndoResult undone = awaitTask(undo->undo());
        QCOMPARE(errorMessages(undone.warnings), QStringList{});
        QCOMPARE(undone.restoredCount, 16);
        QCOMPARE(folderAsExifToolReadsIt(photos()), before);
    }

    // The journal already holds intents for all three photos when the cut comes, so intents alone
    // must not make a batch count as interrupted.
    void batchCutBeforeTouchingAnythingLeavesNothingToAnswer()
    {
        const QList<PhotoItem> items = makePhotos(3);
        runBatchCutAt(items, 1, MetadataMergeStrategy::mergeOverwrite);
        QVERIFY(!recovery->find());
        QVERIFY(!QFileInfo::exists(batchJournalPath(documents())));
        // The next batch is not refused and renames all three, unlike a batch started while
        // touched photos await an answer.
        QCOMPARE(runBatch(items, "shot_{sequence:3}").renamedCount, 3);
    }

    void interruptedUndoResumes_data()
    {
        QTest::addColumn<MetadataMergeStrategy>("strategy");
        QTest::newRow("merge") << MetadataMergeStrategy::mergeOverwrite;
        QTest::newRow("replace-all") << MetadataMergeStrategy::replaceAll;
    }

    // An undo can be cut as well, and it goes on from where it stopped. Its progress counts photo
    // by photo: a cut at 18 leaves 17 restored, where a batch cut at 18 has finished 16.
    void interruptedUndoResumes()
    {
        QFETCH(MetadataMergeStrategy, strategy);
        const QList<PhotoItem> items = makePhotos(20);
        const QMap<QString, QString> before = folderAsExifToolReadsIt(photos());
        runBatch(items, "shot_{sequence:3}", strategy);
        UndoLastBatchService::ProgressCallback cut = [](UndoProgress progress) -> QCoro::Task<void> {
            if (progress.current == 18)
                throw PowerCut();
            co_return;
        };
        QVERIFY_THROWS_EXCEPTION(PowerCut, awaitTask(undo->undo(cut)));

        const std::optional<InterruptedWork> work = recovery->find();
        QVERIFY(work);
        QCOMPARE(work->message(), QStringLiteral("The last undo was interrupted after 17 of 20 photos."));
        // A second undo does not start over it.
        QCOMPARE(awaitTask(undo->undo()).restoredCount, 0);

        // The same call that undoes an interrupted batch resumes an interrupted undo. Only the 20
        // - 17 = 3 photos left are restored, so those already done are not counted again.
        const UndoResult resumed = awaitTask(recovery->undoInterrupted());
        QCOMPARE(errorMessages(resumed.warnings), QStringList{});
        QCOMPARE(resumed.restoredCount, 3);
        QCOMPARE(folderAsExifToolReadsIt(photos()), before);
        QVERIFY(!recovery->find());
        // The batch is marked as undone only through the resumed run, since the first one never
        // reached its end.
        QVERIFY(batch_history::recordedBatches(documents()).at(0).log.undoneUtc);
    }
};

QUILLMAR_TEST(BatchRecoveryTest);

#include "batch_recovery_test.moc"
