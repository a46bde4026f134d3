/*
 * Checks that the names planned for a batch of photos are the names the batch then gives on disk,
 * and how a date taken is read from metadata. The plan tests write small photos into a temporary
 * folder, run BatchNaming::plan() while the folder is untouched, and some then run
 * BatchApplyService over the same items and compare both lists. Planning has to come first,
 * because the batch changes the folder the plan looks at. The date tests work mostly on plain text
 * and maps, from single date strings up to the choice between EXIF, XMP, IPTC and the file time.
 * The last tests join the two halves by naming photos with {taken:...} tokens.
 */
#include "services/batch_apply_service.h"
#include "services/batch_naming.h"
#include "services/capture_date.h"
#include "services/exiftool_service.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "utils/error_messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace testing_support;

namespace {

// The metadata is handed in by the test and not read from the file, so a photo can carry tags that
// its file does not hold. With the default empty map, a date taken can only come from the file
// time.
PhotoItem photoItem(const QString& path, TextMap fullMetadata = {})
{
    return PhotoItem{.path = path, .fileName = QFileInfo(path).fileName(), .fullMetadata = std::move(fullMetadata)};
}

// The file is opened for writing because setFileTime() needs an open file, and ReadWrite does not
// truncate it. A failing QVERIFY returns from this helper only, not from the test that called it.
void setModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// Turns a plan into plain names, one per row and in plan order. A row flagged missing becomes the
// text "(missing)", the same marker the batch side of the comparison uses.
QStringList plannedNames(const QList<PlannedRename>& planned)
{
    QStringList names;
    for (const PlannedRename& row : planned)
        names << (row.missing ? QStringLiteral("(missing)") : row.newFileName);
    return names;
}

} // namespace

// The names the preview plans against what the batch really does, and the date-taken tokens.
class BatchNamingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatform> test;
    // Members are destroyed in reverse order, so the service goes before the ExifToolService it
    // was built on, and both go before the test platform.
    std::unique_ptr<ExifToolService> exifTool;
    std::unique_ptr<BatchApplyService> service;

    QString photos() const { return test->root.path() + "/photos"; }

    // Runs a real batch to its end and returns its result. With the default empty fields the
    // template has nothing to write, so a test can look at renaming alone.
    BatchApplyResult apply(const QList<PhotoItem>& items, const QString& pattern, TextMap fields = {},
                           MetadataMergeStrategy strategy = MetadataMergeStrategy::mergeOverwrite)
    {
        const MetadataTemplate metadataTemplate{.id = "t", .name = "Studio", .fields = std::move(fields)};
        const RenameConvention convention{.id = "c", .name = "Rule", .pattern = pattern};
        return awaitTask(service->apply(items, metadataTemplate, convention, strategy, {}));
    }

    // Sorted by name, so a comparison does not depend on the order in which the file system lists
    // the files.
    QStringList namesOnDisk() const { return QDir(photos()).entryList(QDir::Files, QDir::Name); }

private slots:
    // Qt Test calls this before each test function and each data row, so names left by one row
    // cannot cause collisions in the next. The order matters: the ExifToolService needs the
    // platform, and the batch service needs both.
    void init()
    {
        test = std::make_unique<TestPlatform>();
        exifTool = std::make_unique<ExifToolService>(MetadataTagMapper(), test->platform());
        service = std::make_unique<BatchApplyService>(*exifTool, test->directories);
    }

    // Each case: the files in the folder, the photos of the batch (in order), the pattern; the
    // plan must give exactly the names the batch then gives.
    void planMatchesTheBatch_data()
    {
        // Rows must stream their values in this column order. The expected list has one entry per
        // photo of the batch, in batch order, not one per file in the folder.
        QTest::addColumn<QStringList>("filesOnDisk");
        QTest::addColumn<QStringList>("batch");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("expected");

        // beach.jpg is in the folder but not in the batch, so it stays where it is and a.jpg has
        // to step aside to beach_1.jpg.
        QTest::newRow("a name taken on disk")
            << QStringList{"a.jpg", "beach.jpg"} << QStringList{"a.jpg"} << "beach"
            << QStringList{"beach_1.jpg"};
        // The next suffix is added to the last name tried, not to the original. The third photo
        // finds beach.jpg taken, then beach_1.jpg, and so ends as beach_1_2.jpg, not beach_2.jpg.
        QTest::newRow("names taken by earlier photos accumulate suffixes")
            << QStringList{"a.jpg", "b.jpg", "c.jpg"} << QStringList{"a.jpg", "b.jpg", "c.jpg"} << "beach"
            << QStringList{"beach.jpg", "beach_1.jpg", "beach_1_2.jpg"};
        // The first photo's target is the name it already has, which must not count as a collision
        // with itself. The second photo does collide with it and gets the suffix.
        QTest::newRow("a photo keeps its own name")
            << QStringList{"beach.jpg", "b.jpg"} << QStringList{"beach.jpg", "b.jpg"} << "beach"
            << QStringList{"beach.jpg", "beach_1.jpg"};
        // gone.jpg is in the batch but has no file. It still counts as number 2, so c.jpg becomes
        // n3.jpg; closing the gap would give it n2.jpg.
        QTest::newRow("a missing photo uses up its position")
            << QStringList{"a.jpg", "c.jpg"} << QStringList{"a.jpg", "gone.jpg", "c.jpg"} << "n{sequence}"
            << QStringList{"n1.jpg", "(missing)", "n3.jpg"};
        QTest::newRow("an empty pattern leaves the extension alone")
            << QStringList{"a.jpg"} << QStringList{"a.jpg"} << "" << QStringList{".jpg"};
    }

    // Holds the plan and the batch to one expected list, so a change to the naming rules in only
    // one of them fails here.
    void planMatchesTheBatch()
    {
        QFETCH(QStringList, filesOnDisk);
        QFETCH(QStringList, batch);
        QFETCH(QString, pattern);
        QFETCH(QStringList, expected);
        // Only these names get a file. A name that is in the batch list alone becomes an item
        // whose path does not exist.
        for (const QString& name : filesOnDisk)
            writePhoto(photos(), name);
        QList<PhotoItem> items;
        for (const QString& name : batch)
            items << photoItem(photos() + "/" + name);

        // The plan is made before apply() runs. Afterwards the photos would already hold their new
        // names, and the plan would be for a different folder.
        const BatchNaming naming({}, pattern, MetadataMergeStrategy::mergeOverwrite);
        const QList<PlannedRename> planned = naming.plan(items, QDateTime::currentDateTime());
        QCOMPARE(plannedNames(planned), expected);

        // The batch gives the same names.
        const BatchApplyResult result = apply(items, pattern);
        QStringList given;
        // The updates are looked up by the photo's old path. A photo that keeps its name needs an
        // entry too, otherwise it would read as "(missing)" here and fail the "keeps its own name"
        // row.
        for (const PhotoItem& item : items) {
            const auto update = result.pathUpdates.find(item.path);
            given << (update == result.pathUpdates.end() ? QStringLiteral("(missing)")
                                                         : QFileInfo(update->second).fileName());
        }
        QCOMPARE(given, expected);
    }

    // The plan has to follow the folder as it will be at each step, not as it is now: while
    // planning, b.jpg is still on disk, yet the second photo may be given that name.
    void aNameAnEarlierPhotoLeavesIsFreeAgain()
    {
        // b.jpg moves to z.jpg, then a.jpg may take b.jpg; z.jpg is taken by the first photo.
        const QList<PhotoItem> items{photoItem(writePhoto(photos(), "b.jpg"), {{"XMP-dc:Label", "z"}}),
                                     photoItem(writePhoto(photos(), "a.jpg"), {{"XMP-dc:Label", "b"}}),
                                     photoItem(writePhoto(photos(), "c.jpg"), {{"XMP-dc:Label", "z"}})};
        const QString pattern = "{metadata:label}";
        const BatchNaming naming({}, pattern, MetadataMergeStrategy::mergeOverwrite);
        const QStringList expected{"z.jpg", "b.jpg", "z_1.jpg"};
        QCOMPARE(plannedNames(naming.plan(items, QDateTime::currentDateTime())), expected);

        // All three photos exist, so each must have an entry in pathUpdates and at() is used
        // without a fallback. The warnings are compared first, so a photo that failed shows its
        // message rather than a failed lookup.
        const BatchApplyResult result = apply(items, pattern);
        QCOMPARE(errorMessages(result.warnings), QStringList{});
        QStringList given;
        for (const PhotoItem& item : items)
            given << QFileInfo(result.pathUpdates.at(item.path)).fileName();
        QCOMPARE(given, expected);
    }

    // The limit cuts the number of planned rows but not the rules: the second row still gets its
    // suffix from the first.
    void planStopsAtTheLimit()
    {
        QList<PhotoItem> items;
        for (const QString name : {"a.jpg", "b.jpg", "c.jpg"})
            items << photoItem(writePhoto(photos(), name));
        const BatchNaming naming({}, "same", MetadataMergeStrategy::mergeOverwrite);
        // The last argument caps the plan at two rows, so c.jpg gets none. The parentheses round
        // the expected list keep the macro from splitting it at its comma.
        QCOMPARE(plannedNames(naming.plan(items, QDateTime::currentDateTime(), 2)),
                 (QStringList{"same.jpg", "same_1.jpg"}));
        // Planning reads the folder only: nothing was renamed.
        QCOMPARE(namesOnDisk(), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    }

    void plannedNamesFollowTheMergeStrategy()
    {
        // Replace-all starts from nothing: the ISO the photo has now does not name it. Replacing
        // what describes the photo keeps the ISO and drops the old title.
        const QString photo = writePhoto(photos(), "a.jpg");
        const PhotoItem item = photoItem(photo, {{"ExifIFD:ISO", "200"}, {"XMP-dc:Title", "Old"}});
        // The template is empty, so the names differ only by what the strategy keeps of the
        // photo's present metadata.
        const auto plan = [&](MetadataMergeStrategy strategy) {
            return plannedNames(BatchNaming({}, "{metadata:iso}-{metadata:title}", strategy)
                                    .plan({item}, QDateTime::currentDateTime()));
        };
        QCOMPARE(plan(MetadataMergeStrategy::mergeOverwrite), QStringList{"200-Old.jpg"});
        // A metadata token without a value gives its own tag name instead of an empty part. With
        // both values dropped, {metadata:iso}-{metadata:title} becomes iso-title.
        QCOMPARE(plan(MetadataMergeStrategy::replaceAll), QStringList{"iso-title.jpg"});
        QCOMPARE(plan(MetadataMergeStrategy::replaceDescriptive), QStringList{"200-title.jpg"});
    }

    void parsesMetadataDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected"); // invalid: none

        QTest::newRow("EXIF") << "2003:12:04 06:46:52" << QDateTime(QDate(2003, 12, 4), QTime(6, 46, 52));
        // The fraction and the zone are dropped, not applied: the result is 01:11:11 as written,
        // with no milliseconds and no shift by two hours.
        QTest::newRow("EXIF with fraction and zone")
            << "2001:01:01 01:11:11.111+02:00" << QDateTime(QDate(2001, 1, 1), QTime(1, 11, 11));
        QTest::newRow("XMP with zone") << "2019-07-30T21:05:09+01:00"
                                       << QDateTime(QDate(2019, 7, 30), QTime(21, 5, 9));
        QTest::newRow("XMP without seconds") << "2019-07-30T21:05" << QDateTime(QDate(2019, 7, 30), QTime(21, 5));
        QTest::newRow("date only is midnight") << "2019:07:30" << QDateTime(QDate(2019, 7, 30), QTime(0, 0));
        // Month 0 and day 0 are no date, so the text counts as having none instead of giving some
        // early date.
        QTest::newRow("zeroed by the camera") << "0000:00:00 00:00:00" << QDateTime();
        QTest::newRow("impossible month") << "2019:13:01 10:00:00" << QDateTime();
        QTest::newRow("impossible hour") << "2019:12:01 25:00:00" << QDateTime();
        QTest::newRow("blank") << "  " << QDateTime();
        QTest::newRow("words") << "yesterday" << QDateTime();
    }

    // A text that gives no date is turned into an invalid QDateTime, which is what the rejecting
    // rows expect; Qt treats two invalid values as equal.
    void parsesMetadataDates()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        QCOMPARE(parseMetadataDate(text).value_or(QDateTime()), expected);
    }

    void captureDateComesFromTheBestSource_data()
    {
        QTest::addColumn<TextMap>("metadata");
        QTest::addColumn<QDateTime>("expected");
        QTest::addColumn<int>("source");

        const QDateTime original(QDate(2003, 12, 4), QTime(6, 46, 52));
        const QDateTime created(QDate(2004, 1, 2), QTime(3, 4, 5));
        // "Earlier" is the position in the map, not the date: CreateDate is listed first and says
        // 2004, but the 2003 DateTimeOriginal wins by its tag.
        QTest::newRow("DateTimeOriginal before an earlier CreateDate")
            << TextMap{{"ExifIFD:CreateDate", "2004:01:02 03:04:05"}, {"ExifIFD:DateTimeOriginal", "2003:12:04 06:46:52"}}
            << original << int(CaptureDateSource::dateTimeOriginal);
        // An unusable value must not block the search. The trailing Z of the XMP value is ignored
        // like any zone, so the time stays 03:04:05.
        QTest::newRow("a zeroed DateTimeOriginal falls back to CreateDate")
            << TextMap{{"ExifIFD:DateTimeOriginal", "0000:00:00 00:00:00"}, {"XMP-xmp:CreateDate", "2004-01-02T03:04:05Z"}}
            << created << int(CaptureDateSource::createDate);
        // The same tag is tried in its other groups, and a value found there still counts as
        // dateTimeOriginal.
        QTest::newRow("a later group's DateTimeOriginal when the first is zeroed")
            << TextMap{{"ExifIFD:DateTimeOriginal", "0000:00:00 00:00:00"}, {"XMP-exif:DateTimeOriginal", "2003-12-04T06:46:52"}}
            << original << int(CaptureDateSource::dateTimeOriginal);
        // Keys written with a space instead of a colon are understood too, and DateTimeDigitized
        // ranks as a creation date.
        QTest::newRow("Exiv2's names") << TextMap{{"Photo DateTimeDigitized", "2004:01:02 03:04:05"}}
                                       << created << int(CaptureDateSource::createDate);
        // The value is a readable date, so it is the tag that is refused here, not the text.
        QTest::newRow("sub-second composite is not the original")
            << TextMap{{"Composite:SubSecDateTimeOriginal", "2003:12:04 06:46:52.1"}} << QDateTime()
            << int(CaptureDateSource::none);

        // The order of the creation dates: EXIF, then XMP, then IPTC with its time; never a
        // modification date, whichever comes first in the file.
        const QDateTime xmp(QDate(2005, 6, 7), QTime(8, 9, 10));
        const QDateTime iptc(QDate(2006, 7, 8), QTime(9, 10, 11));
        QTest::newRow("EXIF creation before an earlier-listed XMP one")
            << TextMap{{"XMP-xmp:CreateDate", "2005-06-07T08:09:10"}, {"ExifIFD:CreateDate", "2004:01:02 03:04:05"}}
            << created << int(CaptureDateSource::createDate);
        QTest::newRow("XMP creation before IPTC")
            << TextMap{{"IPTC:DateCreated", "2006:07:08"}, {"IPTC:TimeCreated", "09:10:11+02:00"},
                       {"XMP-photoshop:DateCreated", "2005:06:07 08:09:10"}}
            << xmp << int(CaptureDateSource::createDate);
        // IPTC keeps date and time in two tags, which are joined into one value. The zone of the
        // time is dropped, giving 09:10:11, and the modification date listed first is passed over.
        QTest::newRow("IPTC date with its time")
            << TextMap{{"IFD0:ModifyDate", "2010:01:01 00:00:00"}, {"IPTC:DateCreated", "2006:07:08"},
                       {"IPTC:TimeCreated", "09:10:11+02:00"}}
            << iptc << int(CaptureDateSource::createDate);
        // The time is accepted without colons as well: 091011 is read as 09:10:11.
        QTest::newRow("IPTC digital creation when no other")
            << TextMap{{"IPTC:DigitalCreationDate", "2006:07:08"}, {"IPTC:DigitalCreationTime", "091011"}}
            << iptc << int(CaptureDateSource::createDate);
        QTest::newRow("IPTC date without a time is midnight")
            << TextMap{{"IPTC:DateCreated", "2006:07:08"}} << QDateTime(QDate(2006, 7, 8), QTime(0, 0))
            << int(CaptureDateSource::createDate);
        QTest::newRow("a TIFF's modify date is not a date taken")
            << TextMap{{"IFD0:ModifyDate", "2010:01:01 00:00:00"}, {"Image DateTime", "2010:01:01 00:00:00"},
                       {"XMP-xmp:ModifyDate", "2010-01-01T00:00:00"}, {"XMP-xmp:MetadataDate", "2010-01-01T00:00:00"},
                       {"File:FileModifyDate", "2010:01:01 00:00:00+00:00"}}
            << QDateTime() << int(CaptureDateSource::none);
    }

    // Only the metadata map goes in, so no file time can step in. A missing result is mapped to an
    // invalid date and the source none, which lets one pair of comparisons serve all rows.
    void captureDateComesFromTheBestSource()
    {
        QFETCH(TextMap, metadata);
        QFETCH(QDateTime, expected);
        QFETCH(int, source);
        const auto found = captureDateFromMetadata(metadata);
        QCOMPARE(found ? found->dateTime : QDateTime(), expected);
        QCOMPARE(found ? int(found->source) : int(CaptureDateSource::none), source);
    }

    // Real photos through the real batch: the date taken names them; a photo without one is
    // named by its file time as it was before the batch wrote to it, and the preview says so.
    void captureDateTokensNameRealPhotos()
    {
        REQUIRE_FIXTURES();
        const QString canon = copyFixture("Canon.jpg", photos());
        const QString png = copyFixture("PNG.png", photos());
        const QDateTime fileTime(QDate(2011, 2, 3), QTime(4, 5, 6));
        // The PNG item carries no metadata, so this time is what its name must come from:
        // 2011-02-03 at 04:05:06 gives 2011-02-03_040506.png.
        setModified(png, fileTime);
        const QList<PhotoItem> items{
            photoItem(canon, {{"ExifIFD:DateTimeOriginal", "2003:12:04 06:46:52"}}),
            photoItem(png)};
        const QString pattern = "{taken:year}-{taken:month}-{taken:day}_{taken:hour}{taken:minute}{taken:second}";

        const BatchNaming naming({{"XMP.Title", "Harbour"}}, pattern, MetadataMergeStrategy::mergeOverwrite);
        const QList<PlannedRename> planned = naming.plan(items, QDateTime::currentDateTime());
        QCOMPARE(plannedNames(planned), (QStringList{"2003-12-04_064652.jpg", "2011-02-03_040506.png"}));
        QCOMPARE(planned[0].captureDateSource, CaptureDateSource::dateTimeOriginal);
        QCOMPARE(planned[1].captureDateSource, CaptureDateSource::fileTime);

        const BatchApplyResult result = apply(items, pattern, {{"XMP.Title", "Harbour"}});
        QCOMPARE(errorMessages(result.warnings), QStringList{});
        // Both files were really written to, so the name check that follows also shows that
        // writing the title did not change the file time used for the PNG's name.
        QCOMPARE(result.metadataWrittenCount, 2);
        QCOMPARE(namesOnDisk(), (QStringList{"2003-12-04_064652.jpg", "2011-02-03_040506.png"}));
        // Read back from the renamed file: the template's XMP.Title ends up as XMP-dc:Title.
        QCOMPARE(exifToolTag(photos() + "/2011-02-03_040506.png", "XMP-dc:Title"), QStringLiteral("Harbour"));
    }

    void photoWithNoDateAtAllKeepsTheTokens()
    {
        // No metadata date and no file: nothing to name it by.
        const PhotoItem gone = photoItem(photos() + "/gone.jpg");
        QCOMPARE(captureDateOf(gone).source, CaptureDateSource::none);
        const BatchNaming naming({}, "{taken:year}_{sequence}", MetadataMergeStrategy::mergeOverwrite);
        // A {taken:...} token without a date stays in the name as it was typed, unlike a metadata
        // token, which falls back to its tag name. The sequence token is still filled in from the
        // 1 passed here.
        QCOMPARE(naming.newName(gone, 1, QDateTime::currentDateTime(), captureDateOf(gone)),
                 QStringLiteral("{taken:year}_1.jpg"));
    }
};

// The .moc file included below holds the meta-object code that Q_OBJECT needs when the class is
// defined in a .cpp file.
QUILLMAR_TEST(BatchNamingTest);
#include "batch_naming_test.moc"
