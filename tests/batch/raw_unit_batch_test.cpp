#include "services/batch_apply_service.h"
#include "services/batch_naming.h"
#include "services/batch_recovery.h"
#include "services/exiftool_service.h"
#include "services/rename_unit.h"
#include "services/undo_last_batch_service.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "utils/error_messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace testing_support;
using namespace std::chrono;

Q_DECLARE_METATYPE(SidecarNaming)
Q_DECLARE_METATYPE(RawMetadataTarget)

namespace {

const system_clock::time_point fixedNow = system_clock::time_point(microseconds(1772706030123456LL));

PhotoItem photoItem(const QString& path)
{
    return PhotoItem{.path = path, .fileName = QFileInfo(path).fileName()};
}

// The name the batch gave the file at `path`; empty when it did not handle it.
QString renamedTo(const BatchApplyResult& result, const QString& path)
{
    return result.pathUpdates.contains(path) ? QFileInfo(result.pathUpdates.at(path)).fileName() : QString();
}

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

// A RAW, its JPEG twin and their sidecars are one unit for the batch: one name for all, the
// RAW's metadata in its sidecar (or the RAW, per setting), every member journaled and undone.
class RawUnitBatchTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatform> test;
    std::unique_ptr<ExifToolService> exifTool;
    std::unique_ptr<BatchApplyService> batch;
    std::unique_ptr<UndoLastBatchService> undoService;

    QString photos() const { return test->root.path() + "/photos"; }
    QString at(const QString& name) const { return photos() + '/' + name; }

    static TextMap templateFields()
    {
        TextMap fields;
        fields["XMP.Title"] = "Harbour at dusk";
        fields["XMP.Creator"] = "Jane Roe";
        return fields;
    }

    BatchApplyResult runBatch(const QList<PhotoItem>& items, const QString& pattern,
                              MetadataMergeStrategy strategy = MetadataMergeStrategy::mergeOverwrite)
    {
        const TextMap fields = templateFields();
        const MetadataTemplate metadataTemplate{.id = "t", .name = "Studio", .fields = fields};
        const RenameConvention convention{.id = "c", .name = "Rule", .pattern = pattern};
        return awaitTask(batch->apply(items, metadataTemplate, convention, strategy, {}));
    }

private slots:
    void init()
    {
        test = std::make_unique<TestPlatform>();
        exifTool = std::make_unique<ExifToolService>(MetadataTagMapper(), test->platform());
        batch = std::make_unique<BatchApplyService>(*exifTool, test->directories, [] { return fixedNow; });
        undoService = std::make_unique<UndoLastBatchService>(*exifTool, test->directories, [] { return fixedNow; });
    }

    // The unit of each member is the same set of files; a picture with no RAW keeps its own name.
    void unitsAreFoundFromAnyMember()
    {
        QTemporaryDir dir;
        for (const char* name : {"IMG_1.CR3", "IMG_1.JPG", "IMG_1.xmp", "IMG_1.CR3.xmp", "IMG_1.txt", "IMG_10.JPG",
                                 "a.jpg", "a.png", "a.png.xmp", "b.jpg", "b.xmp"})
            writeFile(dir.filePath(name), "x");
        const auto members = [&](const char* name) {
            QStringList names;
            for (const RenameUnitMember& member : renameUnitOf(dir.filePath(name)).members)
                names << QFileInfo(member.path).fileName();
            return names;
        };
        QCOMPARE(members("IMG_1.CR3").join(' '), QStringLiteral("IMG_1.CR3 IMG_1.CR3.xmp IMG_1.JPG IMG_1.xmp"));
        QCOMPARE(members("IMG_1.JPG"), (QStringList{"IMG_1.JPG", "IMG_1.CR3", "IMG_1.CR3.xmp", "IMG_1.xmp"}));
        QCOMPARE(renameUnitOf(dir.filePath("IMG_1.JPG")).kindLabel(), QStringLiteral("RAW+JPEG"));
        // Two pictures of one name are no pair; the sidecar named after one goes with it.
        QCOMPARE(members("a.jpg"), QStringList{"a.jpg"});
        QCOMPARE(members("a.png"), (QStringList{"a.png", "a.png.xmp"}));
        QCOMPARE(members("b.jpg"), (QStringList{"b.jpg", "b.xmp"}));
        QCOMPARE(unitBaseName("IMG_1.CR3.xmp"), QStringLiteral("IMG_1"));
    }

    // Files a batch recorded, counted as the photos a person sees: the files of one shot once.
    void filesAreCountedAsPhotos_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QList<int>>("photoOfFile");
        QTest::newRow("RAW, twin and sidecars") << QStringList{"/p/IMG_1.CR2", "/p/IMG_1.JPG", "/p/IMG_1.xmp",
                                                               "/p/IMG_1.CR2.xmp"}
                                                << QList<int>{0, 0, 0, 0};
        QTest::newRow("pair and a single") << QStringList{"/p/IMG_1.JPG", "/p/IMG_1.CR2", "/p/photo.jpg"}
                                           << QList<int>{0, 0, 1};
        QTest::newRow("letter case of the extension") << QStringList{"/p/a.nef", "/p/a.JPG", "/p/a.XMP"}
                                                      << QList<int>{0, 0, 0};
        // Without a RAW, pictures of one name are photos of their own; a sidecar goes with the one
        // it names, or with the only picture of its name.
        QTest::newRow("two pictures of one name") << QStringList{"/p/a.jpg", "/p/a.png", "/p/a.png.xmp"}
                                                  << QList<int>{0, 1, 1};
        QTest::newRow("picture and its sidecar") << QStringList{"/p/b.xmp", "/p/b.jpg"} << QList<int>{0, 0};
        QTest::newRow("one name in two folders") << QStringList{"/p/IMG_1.CR2", "/q/IMG_1.JPG"} << QList<int>{0, 1};
        QTest::newRow("a RAW's sidecar alone") << QStringList{"/p/IMG_1.xmp"} << QList<int>{0};
        QTest::newRow("names that are only alike") << QStringList{"/p/IMG_1.CR2", "/p/IMG_10.JPG", "/p/IMG_1.txt"}
                                                   << QList<int>{0, 1, 2};
        QTest::newRow("nothing") << QStringList{} << QList<int>{};
    }

    void filesAreCountedAsPhotos()
    {
        QFETCH(QStringList, paths);
        QFETCH(QList<int>, photoOfFile);
        QCOMPARE(photoOfEachFile(paths), photoOfFile);
        const int photos = photoOfFile.isEmpty() ? 0 : *std::max_element(photoOfFile.cbegin(), photoOfFile.cend()) + 1;
        QCOMPARE(photoCountOf(paths), photos);
    }

    // RAW + JPEG + sidecar renamed as one: a name taken by a single member moves the whole unit
    // to "_1"; the JPEG gets the template, the RAW stays untouched and its sidecar gets it with
    // the camera's name preserved; undo brings every member back.
    void pairWithSidecarRenamedAsOneAndUndone()
    {
        REQUIRE_RAW_FIXTURES();
        copyRawFixture("CanonRaw.cr2", photos(), "IMG_1.CR2");
        writePhoto(photos(), "IMG_1.JPG", QSize(64, 48));
        copyRawFixture("XMP.xmp", photos(), "IMG_1.xmp");
        // Only the sidecar's new name is taken.
        writeFile(at("trip.xmp"), "someone else's");
        const QByteArray rawBefore = readFile(at("IMG_1.CR2"));

        const BatchApplyResult result = runBatch({photoItem(at("IMG_1.CR2")), photoItem(at("IMG_1.JPG"))}, "trip");
        QCOMPARE(errorMessages(result.warnings).join('\n'), QString());
        QCOMPARE(namesIn(photos()), (QStringList{"trip.xmp", "trip_1.CR2", "trip_1.JPG", "trip_1.xmp"}));
        QCOMPARE(readFile(at("trip.xmp")), QByteArray("someone else's"));
        QCOMPARE(result.processedCount, 2);
        QCOMPARE(result.pathUpdates.at(at("IMG_1.JPG")), at("trip_1.JPG"));
        QCOMPARE(result.pathUpdates.at(at("IMG_1.CR2")), at("trip_1.CR2"));
        QCOMPARE(readFile(at("trip_1.CR2")), rawBefore);
        QCOMPARE(exifToolTag(at("trip_1.JPG"), "XMP-dc:Title"), QStringLiteral("Harbour at dusk"));
        QCOMPARE(exifToolTag(at("trip_1.xmp"), "XMP-dc:Title"), QStringLiteral("Harbour at dusk"));
        QCOMPARE(exifToolTag(at("trip_1.xmp"), "XMP-xmpMM:PreservedFileName"), QStringLiteral("IMG_1.CR2"));
        QCOMPARE(exifToolTag(at("trip_1.JPG"), "XMP-xmpMM:PreservedFileName"), QStringLiteral("IMG_1.JPG"));

        // The files of the shot come back as one photo.
        QCOMPARE(awaitTask(undoService->plan()).photoCount, 1);
        const UndoResult undone = awaitTask(undoService->undo());
        QCOMPARE(errorMessages(undone.warnings), QStringList{});
        QCOMPARE(undone.restoredPhotoCount, 1);
        QCOMPARE(namesIn(photos()), (QStringList{"IMG_1.CR2", "IMG_1.JPG", "IMG_1.xmp", "trip.xmp"}));
        QCOMPARE(readFile(at("IMG_1.CR2")), rawBefore);
        QVERIFY(exifToolTag(at("IMG_1.JPG"), "XMP-dc:Title").isEmpty());
    }

    // Selecting every member of two units numbers the units, not the files.
    void unitsAreNumberedOnce()
    {
        REQUIRE_RAW_FIXTURES();
        for (const char* base : {"A", "B"}) {
            copyRawFixture("Nikon.nef", photos(), QString(base) + ".NEF");
            writePhoto(photos(), QString(base) + ".JPG");
        }
        const BatchApplyResult result = runBatch(
            {photoItem(at("A.JPG")), photoItem(at("A.NEF")), photoItem(at("B.NEF")), photoItem(at("B.JPG"))},
            "n{sequence}");
        QCOMPARE(errorMessages(result.warnings).join('\n'), QString());
        QCOMPARE(result.totalCount, 2);
        QCOMPARE(result.processedCount, 4);
        QCOMPARE(namesIn(photos()), (QStringList{"n1.JPG", "n1.NEF", "n1.xmp", "n2.JPG", "n2.NEF", "n2.xmp"}));
        QCOMPARE(result.pathUpdates.at(at("B.JPG")), at("n2.JPG"));
    }

    // A RAW without a sidecar gets one made by ExifTool from its own metadata (so it starts
    // complete), under the name the setting gives; the template goes into it.
    void missingSidecarIsCreatedFromTheRaw_data()
    {
        QTest::addColumn<SidecarNaming>("naming");
        QTest::addColumn<QString>("sidecar");
        QTest::newRow("NAME.xmp") << SidecarNaming::baseName << "shot.xmp";
        QTest::newRow("NAME.EXT.xmp") << SidecarNaming::withExtension << "shot.NEF.xmp";
    }
    void missingSidecarIsCreatedFromTheRaw()
    {
        REQUIRE_RAW_FIXTURES();
        QFETCH(SidecarNaming, naming);
        QFETCH(QString, sidecar);
        batch->setRawHandling(RawHandling{.sidecarNaming = naming});
        copyRawFixture("Nikon.nef", photos(), "DSC_7.NEF");
        const QByteArray rawBefore = readFile(at("DSC_7.NEF"));
        const QString make = exifToolTag(at("DSC_7.NEF"), "Make");
        QVERIFY(!make.isEmpty());
        const BatchApplyResult result = runBatch({photoItem(at("DSC_7.NEF"))}, "shot");
        QCOMPARE(errorMessages(result.warnings).join('\n'), QString());
        QCOMPARE(namesIn(photos()), (QStringList{"shot.NEF", sidecar}));
        QCOMPARE(readFile(at("shot.NEF")), rawBefore);
        QCOMPARE(exifToolTag(at(sidecar), "XMP-dc:Title"), QStringLiteral("Harbour at dusk"));
        QCOMPARE(exifToolTag(at(sidecar), "XMP-tiff:Make"), make);
        QCOMPARE(exifToolTag(at(sidecar), "XMP-xmpMM:PreservedFileName"), QStringLiteral("DSC_7.NEF"));
    }

    // Replacing on a RAW clears its sidecar only; the RAW keeps every byte (maker notes too).
    // Replacing what describes it keeps the camera's data in the sidecar.
    void replacingClearsTheSidecarOnly_data()
    {
        QTest::addColumn<MetadataMergeStrategy>("strategy");
        QTest::addColumn<bool>("keepsCameraData");
        QTest::newRow("replace all") << MetadataMergeStrategy::replaceAll << false;
        QTest::newRow("replace descriptive") << MetadataMergeStrategy::replaceDescriptive << true;
    }

    void replacingClearsTheSidecarOnly()
    {
        REQUIRE_RAW_FIXTURES();
        QFETCH(MetadataMergeStrategy, strategy);
        QFETCH(bool, keepsCameraData);
        copyRawFixture("CanonRaw.cr2", photos(), "IMG_2.CR2");
        copyRawFixture("XMP.xmp", photos(), "IMG_2.xmp");
        const QByteArray rawBefore = readFile(at("IMG_2.CR2"));
        const QString oldSidecarValue = exifToolTag(at("IMG_2.xmp"), "XMP-dc:Subject");
        QVERIFY(!oldSidecarValue.isEmpty());
        // Tag by tag, in any order: copied back, the tags may come in another order.
        const auto cameraDataOf = [&] {
            QStringList lines = runExifTool({"-s", "-n", "-XMP-tiff:all", "-XMP-exif:all", at("IMG_2.xmp")})
                                    .standardOutput.split('\n', Qt::SkipEmptyParts);
            lines.sort();
            return lines;
        };
        const QStringList cameraData = cameraDataOf();
        QVERIFY(cameraData.join('\n').contains("Canon DIGITAL IXUS 40"));
        const BatchApplyResult result = runBatch({photoItem(at("IMG_2.CR2"))}, "IMG_2", strategy);
        QCOMPARE(errorMessages(result.warnings), QStringList{});
        QCOMPARE(readFile(at("IMG_2.CR2")), rawBefore);
        QCOMPARE(exifToolTag(at("IMG_2.xmp"), "XMP-dc:Title"), QStringLiteral("Harbour at dusk"));
        QVERIFY(exifToolTag(at("IMG_2.xmp"), "XMP-dc:Subject").isEmpty());
        QVERIFY(exifToolTag(at("IMG_2.xmp"), "XMP-dc:Rights").isEmpty());
        if (keepsCameraData)
            QCOMPARE(cameraDataOf(), cameraData);
        else
            QCOMPARE(cameraDataOf(), QStringList{});
    }

    // A DNG keeps its metadata inside by default; "into the RAW file" does the same for any RAW.
    void metadataGoesIntoTheFileWhenChosen_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<RawMetadataTarget>("target");
        QTest::newRow("DNG by default") << "DNG.dng" << RawMetadataTarget::sidecar;
        QTest::newRow("CR2 into the file") << "CanonRaw.cr2" << RawMetadataTarget::rawFile;
    }
    void metadataGoesIntoTheFileWhenChosen()
    {
        REQUIRE_RAW_FIXTURES();
        QFETCH(QString, fixture);
        QFETCH(RawMetadataTarget, target);
        batch->setRawHandling(RawHandling{.target = target});
        const QString raw = copyRawFixture(fixture, photos());
        const QString makeBefore = exifToolTag(raw, "Make");
        const BatchApplyResult result = runBatch({photoItem(raw)}, "kept");
        QCOMPARE(errorMessages(result.warnings), QStringList{});
        const QString renamed = at("kept." + QFileInfo(raw).suffix());
        QCOMPARE(namesIn(photos()), QStringList{QFileInfo(renamed).fileName()});
        QCOMPARE(exifToolTag(renamed, "XMP-dc:Title"), QStringLiteral("Harbour at dusk"));
        QCOMPARE(exifToolTag(renamed, "Make"), makeBefore);
    }

    // What the preview and the confirmation list is what the batch does: units numbered once,
    // the whole unit moved to "_1" when one member's name is taken (a sidecar made on the way
    // included), a twin selected with its RAW renamed with it, and a unit renamed onto the base
    // name of a later one (after a full group, once the earlier renames are on disk) keeping its
    // files apart from that unit's.
    void previewNamesAreTheBatchNames_data()
    {
        QTest::addColumn<SidecarNaming>("naming");
        QTest::addColumn<int>("fillers");
        QTest::addColumn<int>("sidecarsMade");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QStringList>("expected");
        // The last RAW's sidecar would be made under the name the first unit's sidecar moves to.
        QTest::newRow("NAME.xmp")
            << SidecarNaming::baseName << 0 << 1
            << "Could not create the sidecar IMG_1.xmp: another file of the batch takes its name; the metadata of "
               "IMG_1.NEF was not written."
            << QStringList{"IMG_1.CR2",   "IMG_1.JPG",   "IMG_1.xmp", "IMG_2.NEF", "IMG_2_1.JPG",
                           "IMG_2_1.NEF", "IMG_2_1.xmp", "IMG_3.JPG", "IMG_4.NEF"};
        QTest::newRow("NAME.EXT.xmp, three groups")
            << SidecarNaming::withExtension << 34 << 2 << QString() << QStringList{};
    }
    void previewNamesAreTheBatchNames()
    {
        REQUIRE_RAW_FIXTURES();
        QFETCH(SidecarNaming, naming);
        QFETCH(int, fillers);
        QFETCH(int, sidecarsMade);
        QFETCH(QString, warning);
        QFETCH(QStringList, expected);
        const RawHandling handling{.sidecarNaming = naming};
        batch->setRawHandling(handling);
        // A: RAW + JPEG + sidecar; B: RAW + JPEG, its sidecar made by the batch; "IMG_2.NEF" stands
        // alone and takes B's first choice of name; C: a JPEG alone; then photos that fill whole
        // groups; last a RAW whose base name the first unit takes.
        copyRawFixture("CanonRaw.cr2", photos(), "A.CR2");
        writePhoto(photos(), "A.JPG");
        copyRawFixture("XMP.xmp", photos(), naming == SidecarNaming::baseName ? "A.xmp" : "A.CR2.xmp");
        copyRawFixture("Nikon.nef", photos(), "B.NEF");
        writePhoto(photos(), "B.JPG");
        copyRawFixture("Nikon.nef", photos(), "IMG_2.NEF");
        writePhoto(photos(), "C.JPG");
        QList<PhotoItem> items{photoItem(at("A.JPG")), photoItem(at("A.CR2")), photoItem(at("B.NEF")),
                               photoItem(at("B.JPG")), photoItem(at("C.JPG"))};
        for (int n = 0; n < fillers; ++n)
            items << photoItem(writePhoto(photos(), QStringLiteral("f%1.jpg").arg(n, 2, 10, QLatin1Char('0'))));
        copyRawFixture("Nikon.nef", photos(), "IMG_1.NEF");
        items << photoItem(at("IMG_1.NEF"));
        const QString pattern = "IMG_{sequence}";
        const QStringList before = namesIn(photos());

        const BatchNaming preview(templateFields(), pattern, MetadataMergeStrategy::mergeOverwrite, {}, handling);
        const QList<PlannedRename> planned = preview.plan(items, QDateTime::currentDateTime());
        const BatchApplyResult result = runBatch(items, pattern);
        QCOMPARE(errorMessages(result.warnings).join('\n'), warning);

        // Row by row the names the batch gave, then the files renamed with them.
        QCOMPARE(planned.size(), items.size());
        QStringList previewed;
        QStringList renamed;
        QStringList companions;
        for (const PlannedRename& row : planned) {
            previewed << row.newFileName;
            renamed << renamedTo(result, row.path);
            for (const auto& [name, newName] : row.companions)
                companions << newName;
        }
        QCOMPARE(previewed, renamed);
        const QStringList after = namesIn(photos());
        QCOMPARE(after.size(), before.size() + sidecarsMade);
        for (const QString& name : previewed + companions)
            QVERIFY2(after.contains(name), qPrintable(name + " is not in " + after.join(' ')));
        QCOMPARE(previewed.size() + companions.size() + 1, after.size()); // all but the name taken first
        if (!expected.isEmpty())
            QCOMPARE(after, expected);
        // The first unit keeps its files: the last RAW, renamed after them, did not take them along.
        QCOMPARE(renamed[1], QStringLiteral("IMG_1.CR2"));
        QCOMPARE(renamed.last(), QStringLiteral("IMG_%1.NEF").arg(fillers + 4));

        const UndoResult undone = awaitTask(undoService->undo());
        QCOMPARE(errorMessages(undone.warnings), QStringList{});
        const QStringList back = namesIn(photos());
        QCOMPARE(back.size(), before.size() + sidecarsMade);
        for (const QString& name : before)
            QVERIFY2(back.contains(name), qPrintable(name + " did not come back"));
    }

    // The workspace's tile of a RAW and its JPEG hands the batch the JPEG alone: the JPEG gets
    // the template, and the RAW's sidecar or the RAW itself, as the setting says.
    void tileOfAPairWritesTheJpegAndWhereRawMetadataGoes_data()
    {
        QTest::addColumn<RawMetadataTarget>("target");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("sidecar") << RawMetadataTarget::sidecar << QStringList{"pair.JPG", "pair.xmp"}
                                 << QStringList{"pair.CR2", "pair.JPG", "pair.xmp"};
        QTest::newRow("into the RAW") << RawMetadataTarget::rawFile << QStringList{"pair.CR2", "pair.JPG"}
                                      << QStringList{"pair.CR2", "pair.JPG"};
    }
    void tileOfAPairWritesTheJpegAndWhereRawMetadataGoes()
    {
        REQUIRE_RAW_FIXTURES();
        QFETCH(RawMetadataTarget, target);
        QFETCH(QStringList, written);
        QFETCH(QStringList, files);
        batch->setRawHandling(RawHandling{.target = target});
        copyRawFixture("CanonRaw.cr2", photos(), "IMG_7.CR2");
        writePhoto(photos(), "IMG_7.JPG");
        const BatchApplyResult result = runBatch({photoItem(at("IMG_7.JPG"))}, "pair");
        QCOMPARE(errorMessages(result.warnings).join('\n'), QString());
        QCOMPARE(namesIn(photos()), files);
        for (const QString& name : files) {
            const QString title = exifToolTag(at(name), "XMP-dc:Title");
            QCOMPARE(title, written.contains(name) ? QStringLiteral("Harbour at dusk") : QString());
        }
    }

    // A second rename keeps the first preserved name; the setting can switch it off; a picture
    // without a RAW is written as its template says and nothing more.
    void preservedFileNameOnlyOnTheFirstRename()
    {
        REQUIRE_RAW_FIXTURES();
        copyRawFixture("CanonRaw.cr2", photos(), "IMG_3.CR2");
        writePhoto(photos(), "IMG_3.JPG");
        runBatch({photoItem(at("IMG_3.JPG"))}, "first");
        QCOMPARE(exifToolTag(at("first.JPG"), "XMP-xmpMM:PreservedFileName"), QStringLiteral("IMG_3.JPG"));
        QCOMPARE(exifToolTag(at("first.xmp"), "XMP-xmpMM:PreservedFileName"), QStringLiteral("IMG_3.CR2"));
        PhotoItem again = photoItem(at("first.JPG"));
        TextMap known;
        known["XMP-xmpMM:PreservedFileName"] = "IMG_3.JPG";
        again.fullMetadata = known;
        runBatch({again}, "second");
        QCOMPARE(namesIn(photos()), (QStringList{"second.CR2", "second.JPG", "second.xmp"}));
        QCOMPARE(exifToolTag(at("second.JPG"), "XMP-xmpMM:PreservedFileName"), QStringLiteral("IMG_3.JPG"));
        QCOMPARE(exifToolTag(at("second.xmp"), "XMP-xmpMM:PreservedFileName"), QStringLiteral("IMG_3.CR2"));

        batch->setRawHandling(RawHandling{.preserveOriginalName = false});
        copyRawFixture("CanonRaw.cr2", photos(), "IMG_4.CR2");
        runBatch({photoItem(at("IMG_4.CR2"))}, "plain");
        QVERIFY(exifToolTag(at("plain.xmp"), "XMP-xmpMM:PreservedFileName").isEmpty());
        writePhoto(photos(), "IMG_5.JPG");
        batch->setRawHandling(RawHandling{});
        runBatch({photoItem(at("IMG_5.JPG"))}, "alone");
        QVERIFY(exifToolTag(at("alone.JPG"), "XMP-xmpMM:PreservedFileName").isEmpty());
    }
};

QUILLMAR_TEST(RawUnitBatchTest);
#include "raw_unit_batch_test.moc"
