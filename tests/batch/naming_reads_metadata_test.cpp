#include "services/batch_apply_service.h"
#include "services/exiftool_service.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "utils/error_messages.h"

#include <QFileInfo>
#include <QTest>

using namespace testing_support;

// Apply pressed while the workspace still reads the photos: the batch reads what the names need
// from the photos themselves instead of naming them after their file time.
class NamingReadsMetadataTest : public QObject {
    Q_OBJECT

private slots:
    void photosNotReadYetAreNamedFromTheirOwnMetadata()
    {
        TestPlatform test;
        ExifToolService exifTool(MetadataTagMapper(), test.platform());
        BatchApplyService batch(exifTool, test.directories);
        const QString folder = test.root.path() + "/photos";
        const QString dated = writePhoto(folder, "dated.jpg");
        const QString undated = writePhoto(folder, "undated.jpg");
        QCOMPARE(runExifTool({"-overwrite_original", "-EXIF:DateTimeOriginal=2003:12:04 06:46:52",
                              "-EXIF:Model=Harbour Cam", dated})
                     .exitCode,
                 0);

        // As the workspace hands them over while they show "Reading metadata...".
        const QList<PhotoItem> photos{
            PhotoItem{.path = dated, .fileName = "dated.jpg", .metadataSummary = TextMap{{"Status", "Reading metadata..."}}},
            PhotoItem{.path = undated, .fileName = "undated.jpg", .metadataSummary = TextMap{{"Status", "Reading metadata..."}}}};
        const MetadataTemplate metadataTemplate{.id = "t", .name = "T", .fields = {}};
        const RenameConvention convention{
            .id = "c", .name = "Taken", .pattern = "{taken:year}-{taken:month}-{taken:day}_{metadata:Model}_{sequence}"};
        const BatchApplyResult result =
            awaitTask(batch.apply(photos, metadataTemplate, convention, MetadataMergeStrategy::mergeOverwrite, {}));

        QCOMPARE(errorMessages(result.warnings), QStringList{});
        QCOMPARE(result.pathUpdates.at(dated), folder + "/2003-12-04_Harbour_Cam_1.jpg");
        // Without a date in the file, the file's time is what the rule falls back to, as documented.
        const QString undatedName = QFileInfo(result.pathUpdates.at(undated)).fileName();
        QVERIFY2(!undatedName.startsWith("2003-12-04"), qPrintable(undatedName));
        QVERIFY2(undatedName.endsWith("_model_2.jpg"), qPrintable(undatedName));
    }

    // Whatever token reads the photo's metadata makes the batch read it first: the camera in a
    // name, the date taken and a tag in a template value.
    void valuesAndCameraNamesOfPhotosNotReadYetComeFromTheirOwnMetadata()
    {
        TestPlatform test;
        ExifToolService exifTool(MetadataTagMapper(), test.platform());
        BatchApplyService batch(exifTool, test.directories);
        const QString folder = test.root.path() + "/photos";
        const QString photo = writePhoto(folder, "photo.jpg");
        QCOMPARE(runExifTool({"-overwrite_original", "-EXIF:DateTimeOriginal=2003:12:04 06:46:52",
                              "-EXIF:Make=Harbour", "-EXIF:Model=Harbour Cam", photo})
                     .exitCode,
                 0);

        const QList<PhotoItem> photos{PhotoItem{
            .path = photo, .fileName = "photo.jpg", .metadataSummary = TextMap{{"Status", "Reading metadata..."}}}};
        const MetadataTemplate metadataTemplate{
            .id = "t", .name = "T", .fields = {{"XMP.Title", "Taken {taken:%Y-%m-%d} with {metadata:Model}"}}};
        const RenameConvention convention{.id = "c", .name = "Camera", .pattern = "{make}_{sequence}"};
        const BatchApplyResult result =
            awaitTask(batch.apply(photos, metadataTemplate, convention, MetadataMergeStrategy::mergeOverwrite, {}));

        QCOMPARE(errorMessages(result.warnings), QStringList{});
        const QString renamed = folder + "/Harbour_1.jpg";
        QCOMPARE(result.pathUpdates.at(photo), renamed);
        QCOMPARE(exifToolTag(renamed, "XMP-dc:Title"), QStringLiteral("Taken 2003-12-04 with Harbour Cam"));
    }
};

QUILLMAR_TEST(NamingReadsMetadataTest);

#include "naming_reads_metadata_test.moc"
