/*
 * Checks that a batch goes on past a photo it cannot write: the locked photo gives one warning and
 * keeps its bytes, while its neighbour in the same batch gets its metadata. The one test method
 * makes two photos, locks the first, runs both through BatchApplyService on top of
 * ExifToolService, and compares afterwards. The bytes used as reference are read before the batch,
 * and the lock is released before the first comparison.
 */
#include "services/batch_apply_service.h"
#include "services/exiftool_service.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "utils/error_messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <unistd.h>

using namespace testing_support;

namespace {

// Makes the file unwritable even for root (which ignores permissions): read-only for others, the
// immutable attribute for root. False when the file system cannot do it here.
bool makeUnwritable(const QString& path, bool unwritable)
{
    if (::geteuid() != 0)
        return QFile::setPermissions(path, unwritable ? QFileDevice::ReadOwner
                                                      : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QProcess chattr;
    chattr.start(QStringLiteral("chattr"), {unwritable ? QStringLiteral("+i") : QStringLiteral("-i"), path});
    // waitForFinished also gives false when chattr could not be started, so a missing tool counts
    // as "cannot lock here".
    return chattr.waitForFinished() && chattr.exitStatus() == QProcess::NormalExit && chattr.exitCode() == 0;
}

// A photo whose metadata holds its own base name, for a rule that keeps every name.
PhotoItem photoNamed(const QString& path, const QString& baseName)
{
    TextMap metadata;
    // The base name has no extension: the rule's {metadata:FileName} turns "locked" back into
    // locked.jpg, so no rename takes place.
    metadata["FileName"] = baseName;
    return PhotoItem{.path = path, .fileName = QFileInfo(path).fileName(), .fullMetadata = metadata};
}

} // namespace

class UnwritablePhotoTest : public QObject {
    Q_OBJECT

private slots:
    void unwritablePhotoGivesOneWarning()
    {
        TestPlatform test;
        ExifToolService exifTool(MetadataTagMapper(), test.platform());
        BatchApplyService batch(exifTool, test.directories);
        const QString folder = test.root.path() + "/photos";
        const QString locked = writePhoto(folder, "locked.jpg");
        const QString open = writePhoto(folder, "open.jpg");
        if (!makeUnwritable(locked, true) || QFileInfo(locked).isWritable())
            QSKIP("the file system here cannot make a file unwritable");
        const QByteArray before = readFile(locked);

        // Four fields from three groups, so that one warning for the photo differs from one
        // warning per field.
        TextMap fields;
        fields["XMP.Title"] = "Harbour";
        fields["XMP.Creator"] = "Ann Example";
        fields["IPTC.Keywords"] = "sea, boats";
        fields["EXIF.Artist"] = "Ann Example";
        const MetadataTemplate metadataTemplate{.id = "t", .name = "T", .fields = fields};
        // Each photo keeps its name: only the metadata is at stake.
        const RenameConvention convention{.id = "c", .name = "Same", .pattern = "{metadata:FileName}"};
        const QList<PhotoItem> photos{photoNamed(locked, "locked"), photoNamed(open, "open")};
        const BatchApplyResult result =
            awaitTask(batch.apply(photos, metadataTemplate, convention, MetadataMergeStrategy::mergeOverwrite, {}));
        // A failing QCOMPARE returns from the method at once. Unlocking after it could leave an
        // immutable file that the temporary folder cannot delete.
        makeUnwritable(locked, false);

        QCOMPARE(errorMessages(result.warnings), QStringList{"Could not write locked.jpg: permission denied"});
        QCOMPARE(result.metadataWrittenCount, 1);
        QCOMPARE(readFile(locked), before);
        QCOMPARE(exifToolTag(open, "XMP-dc:Title"), QStringLiteral("Harbour"));
    }
};

QUILLMAR_TEST(UnwritablePhotoTest);

#include "unwritable_photo_test.moc"
