#include "platform/no_replace_rename.h"
#include "services/batch_apply_service.h"
#include "services/exiftool_service.h"
#include "services/undo_last_batch_service.h"
#include "state/providers.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "utils/error_messages.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace testing_support;
using namespace std::chrono;
using nlohmann::ordered_json;

namespace {

const system_clock::time_point fixedNow = system_clock::time_point(microseconds(1772706030123456LL));

PhotoItem photoItem(const QString& path, TextMap summary = {})
{
    return PhotoItem{
        .path = path, .fileName = QFileInfo(path).fileName(), .metadataSummary = std::move(summary)};
}

TextMap studioFields()
{
    TextMap fields;
    fields["XMP.Title"] = "Harbour at dusk";
    fields["XMP.Creator"] = "Jane Roe";
    fields["IPTC.Keywords"] = "alpha, beta";
    fields["IPTC.Caption"] = "A quiet evening";
    fields["EXIF.Make"] = "Leica";
    return fields;
}

// Every tag ExifTool reads from the file, group and name to its value, except the file system's
// own dates and size of the file: writing a file changes them, and undo writes the file.
QMap<QString, QString> metadataAsExifToolReadsIt(const QString& path)
{
    const ProcessResult read = runExifTool({"-j", "-G1", "-a", "-s", path});
    const ordered_json json = ordered_json::parse(read.standardOutput.toStdString());
    QMap<QString, QString> tags;
    for (const auto& [key, value] : json.at(0).items())
        tags[QString::fromStdString(key)] = QString::fromStdString(value.dump());
    for (const char* volatileKey : {"SourceFile", "System:FileSize", "System:FileModifyDate",
                                    "System:FileAccessDate", "System:FileInodeChangeDate"})
        tags.remove(volatileKey);
    return tags;
}

QStringList differences(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
{
    QStringList lines;
    QStringList keys = before.keys() + after.keys();
    keys.removeDuplicates();
    for (const QString& key : keys) {
        if (before.value(key, "<absent>") != after.value(key, "<absent>"))
            lines << key + ": " + before.value(key, "<absent>") + " -> " + after.value(key, "<absent>");
    }
    return lines;
}

// The APP13 segment (Photoshop resources, IPTC among them) of a JPEG, header included.
QByteArray app13Segment(const QByteArray& jpeg)
{
    for (qsizetype at = 2; at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF;) {
        const uchar marker = uchar(jpeg[at + 1]);
        const qsizetype length = (uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]);
        if (marker == 0xED)
            return jpeg.mid(at, 2 + length);
        if (marker == 0xDA)
            break;
        at += 2 + length;
    }
    return {};
}

// A photo with IPTC in two blocks, as some software leaves it: ExifTool reads the first as group
// IPTC and the second as IPTC2. The second holds a City the first does not have.
QString photoWithSecondIptcBlock(const QString& folder)
{
    const QString photo = writePhoto(folder, "blocks.jpg");
    const QString second = writePhoto(folder + "/second", "second.jpg");
    if (runExifTool({"-overwrite_original", "-IPTC:ObjectName=First", "-IPTC:Keywords=one", photo}).exitCode != 0 ||
        runExifTool({"-overwrite_original", "-IPTC:ObjectName=Second", "-IPTC:City=Oslo", second}).exitCode != 0)
        return {};
    const QByteArray jpeg = readFile(photo);
    const QByteArray first = app13Segment(jpeg);
    const QByteArray extra = app13Segment(readFile(second));
    if (first.isEmpty() || extra.isEmpty())
        return {};
    QByteArray spliced = jpeg;
    spliced.insert(jpeg.indexOf(first) + first.size(), extra);
    writeFile(photo, spliced);
    QDir(folder + "/second").removeRecursively();
    return photo;
}

} // namespace

class UndoLastBatchTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatform> test;
    std::unique_ptr<ExifToolService> exifTool;
    std::unique_ptr<BatchApplyService> batch;
    std::unique_ptr<UndoLastBatchService> service;
    QList<UndoProgress> undoProgress;

    QString photos() const { return test->root.path() + "/photos"; }
    QString documents() const { return test->directories->documentsDir(); }
    QString undoLogPath() const { return documents() + "/apply_logs/last_apply.json"; }

    BatchApplyResult runBatch(const QList<PhotoItem>& items, const TextMap& fields, const QString& pattern,
                              MetadataMergeStrategy strategy = MetadataMergeStrategy::mergeOverwrite)
    {
        const MetadataTemplate metadataTemplate{.id = "t", .name = "Studio", .fields = fields};
        const RenameConvention convention{.id = "c", .name = "Numbered", .pattern = pattern};
        return awaitTask(batch->apply(items, metadataTemplate, convention, strategy, {}));
    }

    UndoResult undo()
    {
        return awaitTask(service->undo([this](UndoProgress reported) -> QCoro::Task<void> {
            undoProgress << reported;
            co_return;
        }));
    }

private slots:
    void init()
    {
        test = std::make_unique<TestPlatform>();
        exifTool = std::make_unique<ExifToolService>(MetadataTagMapper(), test->platform());
        batch = std::make_unique<BatchApplyService>(*exifTool, test->directories, [] { return fixedNow; });
        service =
            std::make_unique<UndoLastBatchService>(*exifTool, test->directories, [] { return fixedNow; });
        undoProgress.clear();
    }

    void roundTripRestoresTheMetadata_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<MetadataMergeStrategy>("strategy");
        // Whether the batch renames the photo, or keeps its name and writes it in place.
        QTest::addColumn<bool>("renames");
        // Values that describe the file's layout rather than its metadata, each proven below to
        // change when ExifTool writes tags and then writes back their own values (the commands of
        // rewriteAndRestore, separated by ";"), while every other value stays as it was.
        QTest::addColumn<QStringList>("changedByAnyWrite");
        QTest::addColumn<QStringList>("rewriteAndRestore");

        const auto merge = MetadataMergeStrategy::mergeOverwrite;
        const auto replace = MetadataMergeStrategy::replaceAll;
        // IPTC.jpg has IPTC with a Photoshop digest, PNG.png XMP, ExifTool.tif EXIF, IPTC and XMP
        // in a TIFF's directories, Canon.jpg EXIF with maker notes and a thumbnail.
        // IPTC.jpg's keywords are not where ExifTool puts a list it writes: writing them and then
        // their own items back moves their records, which changes the block's digest (the file's
        // CurrentIPTCDigest) and not a single value.
        QTest::newRow("merge JPEG") << "IPTC.jpg" << merge << true << QStringList{"File:CurrentIPTCDigest"}
                                    << QStringList{"-IPTC:Keywords=x", ";", "-IPTC:Keywords#=ExifTool",
                                                   "-IPTC:Keywords#=Test", "-IPTC:Keywords#=IPTC"};
        // PNG.png keeps text chunks after its image data, which ExifTool warns about and moves
        // in front of it whenever it writes the file.
        const QStringList pngRewrite{"-PNG:Comment=x", ";", "-PNG:Comment#=test comment"};
        QTest::newRow("merge PNG") << "PNG.png" << merge << true << QStringList{"ExifTool:Warning"}
                                   << pngRewrite;
        QTest::newRow("merge TIFF") << "ExifTool.tif" << merge << true << QStringList{} << QStringList{};
        // Replacing everything comes back byte for byte, whatever the file holds that no tag
        // copy could carry: JFIF, JFXX and SPIFF segments (ExifTool.jpg, IPTC.jpg), FlashPix
        // (Kodak.jpg), Photoshop resources (IPTC.jpg), extended XMP (ExtendedXMP.jpg), a PNG's
        // text chunks, a TIFF's layout.
        for (const char* fixture : {"Canon.jpg", "ExifTool.jpg", "Kodak.jpg", "IPTC.jpg", "Pentax.jpg",
                                    "ExtendedXMP.jpg", "PNG.png", "ExifTool.tif"}) {
            QTest::addRow("replace-all %s", fixture)
                << fixture << replace << true << QStringList{} << QStringList{};
        }
        QTest::newRow("replace-all in place")
            << "IPTC.jpg" << replace << false << QStringList{} << QStringList{};
        // Replacing what describes a photo keeps a whole copy as well: its camera data and maker
        // notes are part of the bytes that come back.
        for (const char* fixture : {"Canon.jpg", "Nikon.jpg", "Kodak.jpg", "IPTC.jpg", "PNG.png", "ExifTool.tif"}) {
            QTest::addRow("replace-descriptive %s", fixture)
                << fixture << MetadataMergeStrategy::replaceDescriptive << true << QStringList{} << QStringList{};
        }
    }

    void roundTripRestoresTheMetadata()
    {
        REQUIRE_FIXTURES();
        QFETCH(QString, fixture);
        QFETCH(MetadataMergeStrategy, strategy);
        QFETCH(bool, renames);
        QFETCH(QStringList, changedByAnyWrite);
        QFETCH(QStringList, rewriteAndRestore);

        const QString photo = copyFixture(fixture, photos());
        const QByteArray bytesBefore = readFile(photo);
        const QMap<QString, QString> before = metadataAsExifToolReadsIt(photo);
        const QImage pixelsBefore(photo);

        if (!changedByAnyWrite.isEmpty()) {
            const QString proof = copyFixture(fixture, test->root.path() + "/proof");
            for (const QString& command : rewriteAndRestore.join('\n').split("\n;\n")) {
                const QStringList arguments =
                    QStringList{"-overwrite_original"} + command.split('\n') + QStringList{proof};
                QCOMPARE(runExifTool(arguments).exitCode, 0);
            }
            QMap<QString, QString> rewritten = metadataAsExifToolReadsIt(proof);
            QMap<QString, QString> unchanged = before;
            for (const QString& key : changedByAnyWrite) {
                QVERIFY2(rewritten.value(key) != before.value(key), qPrintable(key));
                rewritten.remove(key);
                unchanged.remove(key);
            }
            rewritten.remove("System:FileName");
            unchanged.remove("System:FileName");
            rewritten.remove("System:Directory");
            unchanged.remove("System:Directory");
            const QStringList otherChanges = differences(unchanged, rewritten);
            QVERIFY2(otherChanges.isEmpty(), qPrintable(otherChanges.join('\n')));
        }

        const QString pattern = renames ? QStringLiteral("renamed") : QFileInfo(photo).completeBaseName();
        const auto applied = runBatch({photoItem(photo)}, studioFields(), pattern, strategy);
        const QString batchFile = photos() + '/' + pattern + '.' + QFileInfo(photo).suffix();
        QCOMPARE(applied.pathUpdates.at(photo), batchFile);
        QCOMPARE(errorMessages(applied.warnings), QStringList{});
        QCOMPARE(exifToolTag(batchFile, "XMP-dc:Title"), QStringLiteral("Harbour at dusk"));

        const UndoResult undone = undo();
        QCOMPARE(errorMessages(undone.warnings), QStringList{});
        QCOMPARE(undone.restoredCount, 1);
        if (renames) {
            QCOMPARE(undone.pathUpdates.at(batchFile), photo);
            QVERIFY(!QFileInfo::exists(batchFile));
        } else {
            QCOMPARE(undone.pathUpdates.size(), size_t(0));
        }
        // Nothing else is left in the folder: no file of the batch, no file undo worked with.
        QCOMPARE(
            QDir(photos()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QFileInfo(photo).fileName()});

        if (strategy != MetadataMergeStrategy::mergeOverwrite)
            QCOMPARE(readFile(photo), bytesBefore);

        const QMap<QString, QString> after = metadataAsExifToolReadsIt(photo);
        QMap<QString, QString> expected = before;
        QMap<QString, QString> restored = after;
        for (const QString& key : changedByAnyWrite) {
            expected.remove(key);
            restored.remove(key);
        }
        const QStringList changed = differences(expected, restored);
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));

        if (!pixelsBefore.isNull())
            QVERIFY(QImage(photo) == pixelsBefore);
        // Only the last batch can be undone: its copies go once it is.
        QVERIFY(!QFileInfo::exists(documents() + "/apply_logs/last_apply_metadata"));
    }

    // Writing IPTC into a photo with a second IPTC block changes both blocks and adds tags to the
    // first that only the second had; no write can address the second block alone. Undo gives
    // back exactly the blocks the photo had: every tag of every group as before.
    void secondIptcBlockComesBackExactly()
    {
        const QString photo = photoWithSecondIptcBlock(photos());
        QVERIFY(!photo.isEmpty());
        const QMap<QString, QString> before = metadataAsExifToolReadsIt(photo);
        QCOMPARE(before.value("IPTC2:City"), QStringLiteral("\"Oslo\""));
        QVERIFY(!before.contains("IPTC:City"));

        TextMap fields = studioFields();
        fields["IPTC.City"] = "Bergen";
        const auto applied = runBatch({photoItem(photo)}, fields, "renamed");
        QCOMPARE(errorMessages(applied.warnings), QStringList{});
        const QString batchFile = photos() + "/renamed.jpg";
        QCOMPARE(exifToolTag(batchFile, "IPTC:City"), QStringLiteral("Bergen"));
        // The record is the file itself: its tags could not go back block by block.
        const UndoLog log = parseUndoLog(readFile(undoLogPath()));
        QVERIFY(log.operations.at(0).metadataCopy.has_value());

        const UndoResult undone = undo();
        QCOMPARE(errorMessages(undone.warnings), QStringList{});
        QCOMPARE(undone.restoredCount, 1);
        QMap<QString, QString> after = metadataAsExifToolReadsIt(photo);
        const QStringList changed = differences(before, after);
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
    }

    // A template with a write mode per field, applied to real photos that already hold keywords,
    // a caption and a camera's copyright; read back with ExifTool; then undone to the last tag.
    void modesRoundTripOnFixtures()
    {
        REQUIRE_FIXTURES();
        TextMap fields;
        fields["XMP.Keywords (append)"] = "harbour, DELIVERY";
        fields["XMP.Description (append)"] = "Photo: Ann";
        fields["XMP.Copyright"] = "(c) 2026 Ann";
        fields["XMP.LocationShownCity (fill if empty)"] = "Oslo";
        fields["XMP.Headline (remove)"] = "";
        QList<PhotoItem> items;
        QMap<QString, QMap<QString, QString>> before;
        QMap<QString, QStringList> keywordsBefore;
        for (const QString name : {"IPTC.jpg", "MWG.jpg", "Canon.jpg"}) {
            const QString photo = copyFixture(name, photos());
            before[photo] = metadataAsExifToolReadsIt(photo);
            // What the photo holds is every keyword of its XMP and then of its IPTC list.
            for (const QString tag : {"XMP-dc:Subject", "IPTC:Keywords"}) {
                const QString keywords =
                    runExifTool({"-s3", "-sep", "|", "-" + QString(tag), photo}).standardOutput.trimmed();
                for (const QString& keyword : keywords.split('|', Qt::SkipEmptyParts)) {
                    if (!keywordsBefore[photo].contains(keyword, Qt::CaseInsensitive))
                        keywordsBefore[photo] << keyword;
                }
            }
            items << photoItem(photo);
        }
        const BatchApplyResult result = runBatch(items, fields, "{filename}");
        QCOMPARE(errorMessages(result.warnings), QStringList{});

        for (const PhotoItem& item : items) {
            const QString photo = item.path;
            // The photo's keywords stay, the new ones follow, none twice (letter case aside).
            QStringList expected = keywordsBefore[photo];
            for (const QString added : {"harbour", "DELIVERY"}) {
                bool present = false;
                for (const QString& keyword : expected)
                    present = present || keyword.compare(added, Qt::CaseInsensitive) == 0;
                if (!present)
                    expected << added;
            }
            for (const QString tag : {"XMP-dc:Subject", "IPTC:Keywords"})
                QCOMPARE(runExifTool({"-s3", "-sep", "|", "-" + QString(tag), photo}).standardOutput.trimmed(),
                         expected.join('|'));
            for (const QString tag : {"XMP-dc:Rights", "IPTC:CopyrightNotice", "EXIF:Copyright"})
                QCOMPARE(exifToolTag(photo, tag), QStringLiteral("(c) 2026 Ann"));
            const QString description = exifToolTag(photo, "XMP-dc:Description");
            QVERIFY2(description.endsWith("Photo: Ann"), qPrintable(description));
            QCOMPARE(exifToolTag(photo, "IPTC:Caption-Abstract"), description);
            QCOMPARE(exifToolTag(photo, "EXIF:ImageDescription"), description);
            const QString city = before[photo].value("XMP-photoshop:City", before[photo].value("IPTC:City"));
            QCOMPARE(exifToolTag(photo, "XMP-photoshop:City"),
                     city.isEmpty() ? QStringLiteral("Oslo") : QString(city).remove('"'));
            QCOMPARE(exifToolTag(photo, "XMP-photoshop:Headline"), QString());
            QCOMPARE(exifToolTag(photo, "IPTC:Headline"), QString());
        }

        const UndoResult undone = undo();
        QCOMPARE(errorMessages(undone.warnings), QStringList{});
        QCOMPARE(undone.restoredCount, 3);
        for (const PhotoItem& item : items) {
            // IPTC.jpg's keywords are not where ExifTool puts a list it writes (see above): their
            // records move, every value stays, and only the block's digest differs.
            QMap<QString, QString> restored = metadataAsExifToolReadsIt(item.path);
            QMap<QString, QString> expected = before[item.path];
            restored.remove("File:CurrentIPTCDigest");
            expected.remove("File:CurrentIPTCDigest");
            const QStringList changed = differences(expected, restored);
            QVERIFY2(changed.isEmpty(), qPrintable(item.fileName + ":\n" + changed.join('\n')));
        }
    }

    void valuesComeBackAsTheyWereWritten()
    {
        // Values that look like numbers or truth values: ExifTool's JSON gives them unquoted, and
        // "2.50" would come back as 2.5, "TRUE" as true.
        const QString photo = writePhoto(photos(), "a.jpg");
        QCOMPARE(
            runExifTool({"-overwrite_original", "-XMP-dc:Title=2.50", "-XMP-dc:Subject=True",
                         "-XMP-dc:Subject=1e3", "-XMP-dc:Subject=3.10", "-IPTC:Keywords=-0",
                         "-IPTC:Keywords=FALSE", "-EXIF:Make=TRUE", "-EXIF:Artist=Line one\nLine two", photo})
                .exitCode,
            0);
        const QMap<QString, QString> before = metadataAsExifToolReadsIt(photo);

        runBatch({photoItem(photo)}, studioFields(), "renamed");
        QCOMPARE(exifToolTag(photos() + "/renamed.jpg", "EXIF:Make"), QStringLiteral("Leica"));
        QCOMPARE(errorMessages(undo().warnings), QStringList{});

        QCOMPARE(exifToolTag(photo, "XMP-dc:Title"), QStringLiteral("2.50"));
        QCOMPARE(exifToolTag(photo, "XMP-dc:Subject"), QStringLiteral("True, 1e3, 3.10"));
        QCOMPARE(exifToolTag(photo, "IPTC:Keywords"), QStringLiteral("-0, FALSE"));
        QCOMPARE(exifToolTag(photo, "EXIF:Make"), QStringLiteral("TRUE"));
        QCOMPARE(runExifTool({"-b", "-EXIF:Artist", photo}).standardOutput,
                 QStringLiteral("Line one\nLine two"));
        const QStringList changed = differences(before, metadataAsExifToolReadsIt(photo));
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
    }

    // A tag ExifTool works out from others (GPSPosition from the GPS latitude and longitude) can be
    // written like any other, under its own name or its group's; its previous value is recorded,
    // so undo puts the position back.
    void compositeTagComesBack_data()
    {
        QTest::addColumn<QString>("fieldKey");
        QTest::newRow("without a group") << "GPSPosition";
        QTest::newRow("in its group") << "Composite.GPSPosition";
    }

    void compositeTagComesBack()
    {
        REQUIRE_FIXTURES();
        QFETCH(QString, fieldKey);
        const QString photo = copyFixture("GPS.jpg", photos());
        const QMap<QString, QString> before = metadataAsExifToolReadsIt(photo);
        QVERIFY(!before.value("Composite:GPSPosition").isEmpty());

        TextMap fields;
        fields[fieldKey] = QStringLiteral("10.5, 20.25");
        const auto applied = runBatch({photoItem(photo)}, fields, "renamed");
        QCOMPARE(errorMessages(applied.warnings), QStringList{});
        const QString renamed = photos() + "/renamed.jpg";
        QCOMPARE(runExifTool({"-n", "-s3", "-GPSLatitude", renamed}).standardOutput.trimmed(), QStringLiteral("10.5"));

        QCOMPARE(errorMessages(undo().warnings), QStringList{});
        const QStringList changed = differences(before, metadataAsExifToolReadsIt(photo));
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
    }

    void laterPhotosGoBackFirst()
    {
        // The second photo takes the first photo's old name: undoing in batch order would find
        // that name taken.
        const QString first = writePhoto(photos(), "a.jpg");
        const QString second = writePhoto(photos(), "b.jpg", QSize(32, 32));
        const QByteArray firstBytes = readFile(first);
        const QByteArray secondBytes = readFile(second);
        TextMap fields;
        fields["EXIF.Make"] = "Leica";
        const auto applied = runBatch(
            {photoItem(first, {{"Title", "x"}}), photoItem(second, {{"Title", "a"}})}, fields, "{title}");
        QCOMPARE(applied.pathUpdates.at(first), photos() + "/x.jpg");
        QCOMPARE(applied.pathUpdates.at(second), photos() + "/a.jpg");

        const UndoResult undone = undo();
        QCOMPARE(errorMessages(undone.warnings), QStringList{});
        QCOMPARE(undone.restoredCount, 2);
        QCOMPARE(undoProgress.size(), 2);
        QCOMPARE(undoProgress[0].path, photos() + "/a.jpg");
        QCOMPARE(undoProgress[1].path, photos() + "/x.jpg");
        QCOMPARE(undoProgress[1].current, 2);
        QCOMPARE(undoProgress[1].total, 2);
        QCOMPARE(QDir(photos()).entryList(QDir::Files, QDir::Name), (QStringList{"a.jpg", "b.jpg"}));
        // The Make was absent before: it is deleted again, and the generated files come back
        // whole, byte for byte.
        QCOMPARE(exifToolTag(first, "EXIF:Make"), QString());
        QCOMPARE(readFile(first), firstBytes);
        QCOMPARE(readFile(second), secondBytes);
    }

    void changedPhotoIsSkipped_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("appended") << "append";
        QTest::newRow("touched") << "touch";
        QTest::newRow("gone") << "remove";
    }

    void changedPhotoIsSkipped()
    {
        QFETCH(QString, change);
        const QString first = writePhoto(photos(), "a.jpg");
        const QString second = writePhoto(photos(), "b.jpg");
        TextMap fields;
        fields["XMP.Title"] = "Changed";
        runBatch({photoItem(first), photoItem(second)}, fields, "renamed_{sequence}");
        const QString renamedSecond = photos() + "/renamed_2.jpg";

        if (change == "append") {
            QFile file(renamedSecond);
            QVERIFY(file.open(QIODevice::Append));
            file.write("more");
        } else if (change == "touch") {
            QFile file(renamedSecond);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
        } else {
            QVERIFY(QFile::remove(renamedSecond));
        }
        const QByteArray secondNow = change == "remove" ? QByteArray() : readFile(renamedSecond);

        const UndoResult undone = undo();
        const QString reason = change == "remove" ? "the file is gone." : "it changed after the batch.";
        QCOMPARE(errorMessages(undone.warnings), QStringList{"Skipped renamed_2.jpg: " + reason});
        QCOMPARE(undone.restoredCount, 1);
        QCOMPARE(undone.pathUpdates.size(), size_t(1));
        QCOMPARE(exifToolTag(first, "XMP-dc:Title"), QString());
        if (change != "remove") {
            // Left exactly as it is, under the batch's name.
            QCOMPARE(readFile(renamedSecond), secondNow);
            QVERIFY(!QFileInfo::exists(second));
        }
    }

    void photoWhoseOldNameIsTakenIsSkipped_data()
    {
        QTest::addColumn<MetadataMergeStrategy>("strategy");
        QTest::newRow("merge") << MetadataMergeStrategy::mergeOverwrite;
        QTest::newRow("replace-all") << MetadataMergeStrategy::replaceAll;
    }

    void photoWhoseOldNameIsTakenIsSkipped()
    {
        QFETCH(MetadataMergeStrategy, strategy);
        const QString photo = writePhoto(photos(), "a.jpg");
        TextMap fields;
        fields["XMP.Title"] = "Taken";
        runBatch({photoItem(photo)}, fields, "renamed", strategy);
        const QString renamed = photos() + "/renamed.jpg";
        const QByteArray renamedBytes = readFile(renamed);
        writeFile(photo, "another file under the old name");

        const UndoResult undone = undo();

        QCOMPARE(errorMessages(undone.warnings),
                 QStringList{"Skipped renamed.jpg: its old name a.jpg is taken."});
        QCOMPARE(undone.restoredCount, 0);
        QCOMPARE(readFile(photo), QByteArray("another file under the old name"));
        QCOMPARE(readFile(renamed), renamedBytes);
        QCOMPARE(QDir(photos()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"a.jpg", "renamed.jpg"}));
    }

    void damagedCopyIsSkipped_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("a byte changed") << "byte";
        QTest::newRow("cut short") << "truncate";
        QTest::newRow("longer") << "append";
        QTest::newRow("no hash in the log") << "unhashed";
    }

    void damagedCopyIsSkipped()
    {
        QFETCH(QString, damage);
        const QString photo = writePhoto(photos(), "a.jpg");
        const QByteArray original = readFile(photo);
        runBatch({photoItem(photo)}, studioFields(), "renamed", MetadataMergeStrategy::replaceAll);
        const QString renamed = photos() + "/renamed.jpg";
        const QByteArray renamedBytes = readFile(renamed);
        const QString copy = documents() + "/apply_logs/last_apply_metadata/1.jpg";
        QCOMPARE(readFile(copy), original);
        const ordered_json logged =
            ordered_json::parse(readFile(undoLogPath()).toStdString())["operations"][0];
        QCOMPARE(logged["metadataCopy"].get<std::string>(), std::string("last_apply_metadata/1.jpg"));
        QCOMPARE(logged["copySize"].get<qint64>(), qint64(original.size()));
        QCOMPARE(QByteArray::fromStdString(logged["copySha256"].get<std::string>()),
                 QCryptographicHash::hash(original, QCryptographicHash::Sha256).toHex());

        if (damage == "byte") {
            QByteArray bytes = original;
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x01);
            writeFile(copy, bytes);
        } else if (damage == "truncate") {
            writeFile(copy, original.chopped(1));
        } else if (damage == "append") {
            writeFile(copy, original + "x");
        } else {
            ordered_json log = ordered_json::parse(readFile(undoLogPath()).toStdString());
            QVERIFY(log["operations"][0].contains("copySha256"));
            log["operations"][0].erase("copySha256");
            writeFile(undoLogPath(), QByteArray::fromStdString(log.dump(2)));
        }

        const UndoResult undone = undo();

        QCOMPARE(errorMessages(undone.warnings), QStringList{"Skipped renamed.jpg: its copy is damaged."});
        QCOMPARE(undone.restoredCount, 0);
        QCOMPARE(undone.pathUpdates.size(), size_t(0));
        // Left exactly as the batch left it, and nothing else made beside it.
        QCOMPARE(readFile(renamed), renamedBytes);
        QCOMPARE(QDir(photos()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"renamed.jpg"});
    }

    void undoRunsOnce()
    {
        const QString photo = writePhoto(photos(), "a.jpg");
        runBatch({photoItem(photo)}, {}, "renamed");
        QCOMPARE(undo().restoredCount, 1);

        const UndoPlan plan = awaitTask(service->plan());
        QVERIFY(plan.unavailableReason);
        QCOMPARE(errorMessage(*plan.unavailableReason), QStringLiteral("The last batch was already undone."));
        const ordered_json log = ordered_json::parse(readFile(undoLogPath()).toStdString());
        QCOMPARE(QString::fromStdString(std::prev(log.end()).key()), QStringLiteral("undoneUtc"));
        QCOMPARE(log["undoneUtc"].get<std::string>(), std::string("2026-03-05T10:20:30.123456Z"));

        // The photo takes the batch's name again: a second undo must not touch it.
        QVERIFY(!renameWithoutReplacing(photo, photos() + "/renamed.jpg"));
        const UndoResult again = undo();
        QCOMPARE(errorMessages(again.warnings), QStringList{"The last batch was already undone."});
        QCOMPARE(again.restoredCount, 0);
        QVERIFY(QFileInfo(photos() + "/renamed.jpg").isFile());
    }

    void nothingToUndo_data()
    {
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no log") << QByteArray() << "There is no batch to undo.";
        QTest::newRow("no operations")
            << QByteArray(R"({"timestampUtc": "t", "template": "T", "convention": "C", "operations": []})")
            << "There is no batch to undo.";
        QTest::newRow("not JSON") << QByteArray("{\"timestampUtc\": ")
                                  << "There is no batch to undo. The undo log could not be read: ";
        QTest::newRow("operation without a path")
            << QByteArray(
                   R"({"timestampUtc": "t", "template": "T", "convention": "C", "operations": [{"newPath": "/x"}]})")
            << "There is no batch to undo. The undo log could not be read: Bad state: The undo log is "
               "malformed: \"originalPath\" is missing.";
    }

    void nothingToUndo()
    {
        QFETCH(QByteArray, log);
        QFETCH(QString, reason);
        if (!log.isEmpty())
            writeFile(undoLogPath(), log);

        const UndoPlan plan = awaitTask(service->plan());
        QVERIFY(plan.unavailableReason);
        const QString unavailable = errorMessage(*plan.unavailableReason);
        QVERIFY2(unavailable.startsWith(reason), qPrintable(unavailable));
        QVERIFY(plan.entries.isEmpty());
        const UndoResult undone = undo();
        QCOMPARE(errorMessages(undone.warnings), QStringList{unavailable});
        QCOMPARE(undone.restoredCount, 0);
        if (!log.isEmpty())
            QCOMPARE(readFile(undoLogPath()), log);
    }

    void planListsWhatComesBack()
    {
        const QString first = writePhoto(photos(), "a.jpg");
        const QString second = writePhoto(photos(), "b.png");
        TextMap fields;
        fields["XMP.Title"] = "Harbour";
        runBatch({photoItem(first), photoItem(second)}, fields, "renamed_{sequence}");

        const UndoPlan plan = awaitTask(service->plan());
        QCOMPARE(plan.unavailableReason, std::nullopt);
        QCOMPARE(plan.timestampUtc, QStringLiteral("2026-03-05T10:20:30.123456Z"));
        QCOMPARE(plan.templateName, QStringLiteral("Studio"));
        QCOMPARE(plan.conventionName, QStringLiteral("Numbered"));
        QCOMPARE(plan.entries.size(), 2);
        QCOMPARE(plan.entries[1].currentPath, photos() + "/renamed_2.png");
        QCOMPARE(plan.entries[1].restoredPath, second);
        // XMP-dc:Title and IPTC:ObjectName, and what ExifTool changes with them: the XMP
        // toolkit's name and the IPTC digest.
        QCOMPARE(plan.entries[1].restoredTagCount, 4);
        QCOMPARE(plan.entries[1].restoresMetadataCopy, false);

        runBatch({photoItem(photos() + "/renamed_1.jpg")}, fields, "again",
                 MetadataMergeStrategy::replaceAll);
        const UndoPlan replaced = awaitTask(service->plan());
        QCOMPARE(replaced.entries.size(), 1);
        QCOMPARE(replaced.entries[0].restoresMetadataCopy, true);
        QCOMPARE(replaced.entries[0].restoredTagCount, 0);
    }

    void unrecordablePhotoIsRenamedButNotWritten()
    {
        // The copies cannot be kept: a file sits where their folder should be.
        writeFile(documents() + "/apply_logs/last_apply_metadata", "in the way");
        const QString photo = writePhoto(photos(), "a.jpg");
        const QByteArray original = readFile(photo);
        TextMap fields;
        fields["EXIF.Make"] = "Leica";

        const auto applied =
            runBatch({photoItem(photo)}, fields, "renamed", MetadataMergeStrategy::replaceAll);

        QCOMPARE(errorMessages(applied.warnings).size(), 1);
        QVERIFY2(errorMessages(applied.warnings)[0].startsWith("Could not record the previous metadata of a.jpg: ") &&
                     errorMessages(applied.warnings)[0].endsWith("; its metadata was not written."),
                 qPrintable(errorMessages(applied.warnings)[0]));
        QCOMPARE(applied.metadataWrittenCount, 0);
        QCOMPARE(applied.renamedCount, 1);
        QCOMPARE(readFile(photos() + "/renamed.jpg"), original);
        const ordered_json log = ordered_json::parse(readFile(undoLogPath()).toStdString());
        QVERIFY(!log["operations"][0].contains("metadataCopy"));
        QVERIFY(!log["operations"][0].contains("copySha256"));
        // Undo then only renames it back.
        const UndoResult undone = undo();
        QCOMPARE(errorMessages(undone.warnings), QStringList{});
        QCOMPARE(readFile(photo), original);
    }

    void namesGoBackWhenMetadataCannot()
    {
        const QString photo = writePhoto(photos(), "a.jpg");
        TextMap fields;
        fields["XMP.Title"] = "Stays";
        runBatch({photoItem(photo)}, fields, "renamed");

        // A run of the program that finds no ExifTool at all.
        const UndoResult undone = [&] {
            const PathGuard noSystemExifTool(test->root.path() + "/empty-path");
            ExifToolService noExifTool(MetadataTagMapper(), test->platform());
            UndoLastBatchService withoutExifTool(noExifTool, test->directories, [] { return fixedNow; });
            return awaitTask(withoutExifTool.undo());
        }();

        const QStringList warnings = errorMessages(undone.warnings);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings[0].startsWith("Could not restore the metadata of renamed.jpg: Bad state: "
                                        "No usable ExifTool"),
                 qPrintable(warnings[0]));
        QCOMPARE(undone.restoredCount, 0);
        QCOMPARE(undone.pathUpdates.at(photos() + "/renamed.jpg"), photo);
        QCOMPARE(exifToolTag(photo, "XMP-dc:Title"), QStringLiteral("Stays"));
    }

    void containerProvidesOneService()
    {
        ServiceContainer container(test->platform());
        UndoLastBatchService& fromContainer = container.read(undoLastBatchServiceProvider);
        QCOMPARE(&container.read(undoLastBatchServiceProvider), &fromContainer);
        QCOMPARE(container.creationOrder(),
                 (QStringList{"exifToolServiceProvider", "undoLastBatchServiceProvider"}));
    }
};

QUILLMAR_TEST(UndoLastBatchTest);
#include "undo_last_batch_test.moc"
