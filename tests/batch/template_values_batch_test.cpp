/*
 * Puts photos into a fresh test folder, runs the real batch services on them and compares what
 * ExifTool then reads from the files with values worked out in the test. Tokens draw on the
 * metadata each PhotoItem carries, so tags have to be in the file before its item is loaded, and a
 * file changed by one batch is loaded again for the next. The confirmation test stands apart: it
 * passes metadata by hand and checks the texts built from it without applying anything. Services
 * are rebuilt before each test function and share one clock value.
 */
#include "features/apply/application/apply_controller.h"
#include "services/batch_apply_service.h"
#include "services/code_replacement_storage.h"
#include "services/exiftool_service.h"
#include "services/undo_last_batch_service.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "utils/error_messages.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTest>

using namespace testing_support;
using namespace std::chrono;

namespace {

// 2026-03-05T10:20:30.123456Z, as microseconds since the Unix epoch.
const system_clock::time_point fixedNow = system_clock::time_point(microseconds(1772706030123456LL));

// The date as ExifTool reads the photo's DateTimeOriginal, in the template's format.
QString takenAsExifToolReadsIt(const QString& path, const char* format)
{
    // -s3 prints the bare value without the tag name, and trimmed() drops the line end that
    // follows it. A photo without the tag gives an empty string. Letting ExifTool format the date
    // keeps the expected values independent of the code that evaluates {taken:...}.
    return runExifTool({"-s3", "-d", format, "-DateTimeOriginal", path}).standardOutput.trimmed();
}

} // namespace

// A batch whose template computes each photo's copyright, caption and credit: every photo gets
// its own values, read back with ExifTool, and undo takes them all away again.
class TemplateValuesBatchTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatform> test;
    // The order of these members matters when the object is destroyed: the last declared goes
    // first, so batch and undo go before the ExifToolService they were given, and that before the
    // test platform.
    std::unique_ptr<ExifToolService> exifTool;
    std::unique_ptr<BatchApplyService> batch;
    std::unique_ptr<UndoLastBatchService> undo;

    // Reads test, so it can be called only once init() has run.
    QString photos() const { return test->root.path() + "/photos"; }

    // Takes a snapshot of the file's tags at the time of the call. {make}, {metadata:City} and the
    // like are computed from this snapshot, so a tag written to the file later would not show up
    // in the values.
    PhotoItem loadedPhoto(const QString& path)
    {
        return PhotoItem{.path = path,
                         .fileName = QFileInfo(path).fileName(),
                         .fullMetadata = awaitTask(exifTool->readMetadata(path))};
    }

private slots:
    // The default locale belongs to the whole process. Fixing it keeps locale-dependent text, such
    // as a month name, from varying with the machine that runs the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

    void init()
    {
        // Qt Test calls init() before every test function, so no photo, saved code or undo log
        // passes from one test to the next. The platform comes first because the services below
        // take their platform and directories from it.
        test = std::make_unique<TestPlatform>();
        exifTool = std::make_unique<ExifToolService>(MetadataTagMapper(), test->platform());
        batch = std::make_unique<BatchApplyService>(*exifTool, test->directories, [] { return fixedNow; });
        undo = std::make_unique<UndoLastBatchService>(*exifTool, test->directories, [] { return fixedNow; });
    }

    void computedValuesPerPhotoThenUndone()
    {
        REQUIRE_FIXTURES();
        code_replacement_storage::save(test->directories->documentsDir(), {{"jd", "Jane Doe"}, {"ap", "AP"}});
        // Batch order is not the order the photos were taken: the counter numbers by date taken.
        const QStringList fixtures{"Sony.jpg", "Canon.jpg", "Nikon.jpg", "Olympus.jpg"};
        // Oldest first. The position here plus one is the number a photo gets: Sony.jpg is first
        // in the batch but last in this list, so it becomes 04, while Olympus.jpg becomes 01.
        const QStringList takenOrder{"Olympus.jpg", "Nikon.jpg", "Canon.jpg", "Sony.jpg"};
        QList<PhotoItem> items;
        QStringList copies;
        QStringList takenDays;
        for (const QString& fixture : fixtures) {
            copies << copyFixture(fixture, photos());
            items << loadedPhoto(copies.last());
            takenDays << takenAsExifToolReadsIt(copies.last(), "%Y%m%d");
            QCOMPARE(exifToolTag(copies.last(), "XMP-dc:Rights"), QString());
        }

        TextMap fields;
        fields["XMP.Copyright"] = QString::fromUtf8("© {taken:year} Ann Example");
        // The quoted text after the bar is the fallback for a missing tag. The expected captions
        // all begin with "Somewhere", so this relies on fixtures without a City.
        fields["IPTC.Caption"] = "{metadata:City|\"Somewhere\"}, {taken:%d %B %Y}: {make>title} {model}";
        fields["XMP-photoshop.Credit"] = "\\jd\\/\\ap\\ for {folder>upper}";
        // Unlike the City above, this token has no fallback, so the whole value is empty. That
        // must not raise a warning either.
        fields["XMP.Title"] = "{metadata:NoSuchTagAnywhere}";
        const MetadataTemplate metadataTemplate{.id = "t", .name = "Computed", .fields = fields};
        const RenameConvention convention{.id = "c", .name = "By date", .pattern = "{taken:%Y%m%d}_{sequence:2:taken}"};
        const BatchApplyResult result = awaitTask(batch->apply(items, metadataTemplate, convention,
                                                               MetadataMergeStrategy::mergeOverwrite, {}));
        QCOMPARE(errorMessages(result.warnings), QStringList{});
        QCOMPARE(result.metadataWrittenCount, 4);

        for (int i = 0; i < copies.size(); ++i) {
            const QString original = copies[i];
            // For Canon.jpg the index is 2, so the number is 3, padded to "03" to match the
            // counter's width of 2.
            const QString number = QString::number(takenOrder.indexOf(fixtures[i]) + 1).rightJustified(2, '0');
            const QString expectedName = takenDays[i] + "_" + number + ".jpg";
            const QString renamed = photos() + "/" + expectedName;
            QCOMPARE(result.pathUpdates.at(original), renamed);

            // The batch has moved the file, so it is read under its new name.
            const QString year = takenAsExifToolReadsIt(renamed, "%Y");
            QCOMPARE(exifToolTag(renamed, "XMP-dc:Rights"), QString::fromUtf8("© ") + year + " Ann Example");
            QCOMPARE(exifToolTag(renamed, "IPTC:CopyrightNotice"), QString::fromUtf8("© ") + year + " Ann Example");
            // ExifTool reads "SONY", "Canon", "NIKON" and "OLYMPUS OPTICAL CO.,LTD"; >title gives:
            const QString make = QStringList{"Sony", "Canon", "Nikon", "Olympus Optical Co.,Ltd"}[i];
            const QString caption = "Somewhere, " + takenAsExifToolReadsIt(renamed, "%d %B %Y") + ": " + make +
                                    " " + exifToolTag(renamed, "EXIF:Model");
            // One template field fills both the IPTC caption and the XMP description, and the two
            // must agree.
            QCOMPARE(exifToolTag(renamed, "IPTC:Caption-Abstract"), caption);
            QCOMPARE(exifToolTag(renamed, "XMP-dc:Description"), caption);
            QCOMPARE(exifToolTag(renamed, "XMP-photoshop:Credit"), QString("Jane Doe/AP for PHOTOS"));
            // A value that comes out empty writes nothing: no blank title appears.
            QCOMPARE(runExifTool({"-s3", "-XMP-dc:Title", "-IPTC:ObjectName", renamed}).standardOutput, QByteArray());
        }

        const UndoResult undone = awaitTask(undo->undo({}));
        QCOMPARE(errorMessages(undone.warnings), QStringList{});
        for (const QString& original : copies) {
            QVERIFY2(QFileInfo::exists(original), qPrintable(original));
            for (const char* tag : {"XMP-dc:Rights", "IPTC:CopyrightNotice", "IPTC:Caption-Abstract",
                                    "XMP-dc:Description", "XMP-photoshop:Credit"})
                QCOMPARE(exifToolTag(original, tag), QString());
        }
    }

    // A computed value is only ever a value: text that looks like an ExifTool option or a
    // redirection is written as it stands, and control characters never reach the file.
    void computedValuesStayValues()
    {
        const QString photo = writePhoto(photos(), "plain.jpg");
        const QString elsewhere = test->root.path() + "/elsewhere.jpg";
        // The values come from the photo's own tags, so these are written first. ExifTool's
        // argument files hold one argument per line: a line break passed through would turn the
        // rest of the Creator into an option of its own. In a tag assignment, "<=" makes ExifTool
        // take the value from a file.
        runExifTool({"-overwrite_original", "-XMP-dc:Creator=-o " + elsewhere + "\n-TagsFromFile",
                     "-XMP-photoshop:City=<=/etc/passwd", photo});
        const PhotoItem item = loadedPhoto(photo);
        TextMap fields;
        fields["XMP.Headline"] = "{metadata:Creator}";
        fields["XMP.Description"] = "{metadata:City}";
        // The pattern equals the photo's base name, so the file stays at the same path and can be
        // checked there afterwards.
        const BatchApplyResult result = awaitTask(
            batch->apply({item}, MetadataTemplate{.id = "t", .name = "T", .fields = fields},
                         RenameConvention{.id = "c", .name = "Same", .pattern = "plain"},
                         MetadataMergeStrategy::mergeOverwrite, {}));
        QCOMPARE(errorMessages(result.warnings), QStringList{});
        // The line break between the two halves has become a single space; everything else is
        // unchanged.
        QCOMPARE(exifToolTag(photo, "XMP-photoshop:Headline"), "-o " + elsewhere + " -TagsFromFile");
        QCOMPARE(exifToolTag(photo, "XMP-dc:Description"), QString("<=/etc/passwd"));
        QVERIFY(QFileInfo::exists(photo));
        // Had "-o" been taken as an option, ExifTool would have written its output to this path.
        QVERIFY(!QFileInfo::exists(elsewhere));
    }

    // A value longer than an IPTC field keeps is announced, per photo.
    void overlongValueWarns()
    {
        const QString photo = writePhoto(photos(), "long.jpg");
        TextMap fields;
        // {filename} leaves out the extension: "long" is 4 bytes, the space 1 and the x's 70,
        // which makes the 75 bytes named in the warning.
        fields["XMP.Title"] = "{filename} " + QString(70, 'x');
        const BatchApplyResult result = awaitTask(
            batch->apply({loadedPhoto(photo)}, MetadataTemplate{.id = "t", .name = "T", .fields = fields},
                         RenameConvention{.id = "c", .name = "Same", .pattern = "long"},
                         MetadataMergeStrategy::mergeOverwrite, {}));
        QCOMPARE(errorMessages(result.warnings).size(), 1);
        QVERIFY2(errorMessages(result.warnings).first().startsWith("long.jpg: XMP.Title: the value is 75 bytes long, IPTC:ObjectName keeps 64"),
                 qPrintable(errorMessages(result.warnings).first()));
        // The warning concerns the IPTC field alone: XMP still receives the value in full.
        QCOMPARE(exifToolTag(photo, "XMP-dc:Title"), "long " + QString(70, 'x'));
        // ... and so is a token that cannot be read, which is written as it stands.
        fields["XMP.Title"] = "{filename} {colour}";
        const BatchApplyResult unreadable = awaitTask(
            batch->apply({loadedPhoto(photo)}, MetadataTemplate{.id = "t", .name = "T", .fields = fields},
                         RenameConvention{.id = "c", .name = "Same", .pattern = "long"},
                         MetadataMergeStrategy::mergeOverwrite, {}));
        // The position counts from 1 in the template, not in the computed value: {filename} takes
        // characters 1 to 10, the space is 11, the brace 12 and the "c" of colour 13. The list has
        // no second entry because "long {colour}" fits into 64 bytes.
        QCOMPARE(errorMessages(unreadable.warnings),
                 QStringList{"long.jpg: XMP.Title: Unknown token \"colour\" (at character 13); written as it stands"});
        QCOMPARE(exifToolTag(photo, "XMP-dc:Title"), QString("long {colour}"));
    }

    // The confirmation shows once the values every photo receives alike, and beside each photo
    // the values that differ between photos.
    void confirmationListsValuesThatDiffer()
    {
        QList<PhotoItem> items;
        for (const auto& [name, taken] : {std::pair{"a.jpg", "2003:12:04 06:46:52"}, std::pair{"b.jpg", "2001:08:01 12:57:23"}}) {
            const QString path = writePhoto(photos(), name);
            items << PhotoItem{.path = path, .fileName = name,
                               .fullMetadata = TextMap{{"EXIF:DateTimeOriginal", taken}, {"EXIF:Make", "Canon"}}};
        }
        TextMap fields;
        fields["XMP.Copyright"] = "(c) {taken:year} \\jd\\";
        fields["XMP.Creator"] = "{make} user";
        fields["XMP.Title"] = "{metadata:City}{sequence:2}";
        const ApplyConfirmationRequest request = ApplyController::confirmationRequest(
            RenameConvention{.name = "Same", .pattern = "{filename}"}, items,
            MetadataTemplate{.name = "Computed", .fields = fields}, MetadataMergeStrategy::mergeOverwrite,
            QDateTime(QDate(2026, 5, 1), QTime(10, 0)), {{"jd", "Jane Doe"}});
        // A field that comes out alike for all photos is listed with its computed value, here
        // "Canon user". One that differs is listed as its template text.
        QCOMPARE(request.values, (QList<std::pair<QString, QString>>{{"XMP.Copyright", "(c) {taken:year} \\jd\\"},
                                                                     {"XMP.Creator", "Canon user"},
                                                                     {"XMP.Title", "{metadata:City}{sequence:2}"}}));
        QCOMPARE(request.rows.size(), 2);
        // The note holds just the differing fields, so XMP.Creator is missing from it. Neither
        // photo has a City, which leaves the title with the counter alone.
        QCOMPARE(request.rows[0].note, QString("XMP.Copyright: (c) 2003 Jane Doe; XMP.Title: 01"));
        QCOMPARE(request.rows[1].note, QString("XMP.Copyright: (c) 2001 Jane Doe; XMP.Title: 02"));
        QVERIFY(!request.message.contains("Use a wider counter"));

        // A counter too narrow for the batch is named in the confirmation: "_100" sorts before "_99".
        while (items.size() < 100)
            items << items.first();
        // 100 is the smallest batch that overflows two digits. The added items repeat the first
        // photo, since only their number matters here.
        const ApplyConfirmationRequest narrow = ApplyController::confirmationRequest(
            RenameConvention{.name = "Short", .pattern = "x_{sequence:2}"}, items,
            MetadataTemplate{.name = "Fixed", .fields = {}}, MetadataMergeStrategy::mergeOverwrite,
            QDateTime(QDate(2026, 5, 1), QTime(10, 0)));
        QVERIFY2(narrow.message.endsWith("The counter of width 2 reaches 100: numbers past 99 get more digits and "
                                         "the names no longer sort in order. Use a wider counter."),
                 qPrintable(narrow.message));
    }
};

// The moc output included below needs the complete class, because a Q_OBJECT class defined in a
// .cpp file has no header that moc's code could include.
QUILLMAR_TEST(TemplateValuesBatchTest);
#include "template_values_batch_test.moc"
