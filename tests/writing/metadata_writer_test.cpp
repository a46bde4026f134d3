#include "services/exiftool_service.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"

#include <QDir>
#include <QTest>

using namespace testing_support;

namespace {

TextMap fieldsFrom(std::initializer_list<std::pair<QString, QString>> entries)
{
    TextMap fields;
    for (const auto& [key, value] : entries)
        fields[key] = value;
    return fields;
}

// A list tag's items as exiftool prints them (joined by "|": it prints control characters as ".").
QStringList listTag(const QString& path, const QString& tag)
{
    const QString output = runExifTool({"-s3", "-sep", "|", "-" + tag, path}).standardOutput.trimmed();
    return output.isEmpty() ? QStringList{} : output.split('|');
}

// A photo that already carries a title, a camera make and a description.
QString taggedPhoto(const QString& folder)
{
    const QString path = writePhoto(folder, "tagged.jpg");
    const auto prepared = runExifTool({"-overwrite_original", "-XMP-dc:Title=Old title",
                                       "-EXIF:Make=Canon", "-XMP-dc:Description=Keep me",
                                       "-IPTC:Keywords=old", path});
    if (prepared.exitCode != 0)
        qFatal("could not prepare the tagged photo: %s", qPrintable(prepared.standardError));
    return path;
}

} // namespace

class MetadataWriterTest : public QObject {
    Q_OBJECT

    TestPlatform test;
    std::unique_ptr<ExifToolService> service;

    MetadataWriteResult write(const QString& path, MetadataMergeStrategy strategy, TextMap fields)
    {
        return awaitTask(service->writeMetadata(path, strategy, std::move(fields)));
    }

private slots:
    void init() { service = std::make_unique<ExifToolService>(MetadataTagMapper(), test.platform()); }

    void mergeKeepsTagsTheTemplateDoesNotSet()
    {
        const QString photo = taggedPhoto(test.root.path() + "/merge");
        const auto result = write(photo, MetadataMergeStrategy::mergeOverwrite,
                                  fieldsFrom({{"XMP.Title", "  New title "}, {"XMP.Description", "   "}}));

        QCOMPARE(result.errors, QStringList{});
        QCOMPARE(result.writtenTagCount, 2); // XMP-dc:Title and IPTC:ObjectName
        QCOMPARE(exifToolTag(photo, "XMP-dc:Title"), QStringLiteral("New title"));
        QCOMPARE(exifToolTag(photo, "IPTC:ObjectName"), QStringLiteral("New title"));
        QCOMPARE(exifToolTag(photo, "EXIF:Make"), QStringLiteral("Canon"));
        // The blank description leaves the file's value alone.
        QCOMPARE(exifToolTag(photo, "XMP-dc:Description"), QStringLiteral("Keep me"));
    }

    void replaceAllRemovesEverythingThenWrites()
    {
        const QString photo = taggedPhoto(test.root.path() + "/replace");
        const auto result = write(photo, MetadataMergeStrategy::replaceAll,
                                  fieldsFrom({{"XMP.Title", "New title"}, {"XMP.Description", ""}}));

        QCOMPARE(result.errors, QStringList{});
        QCOMPARE(result.writtenTagCount, 2);
        QCOMPARE(exifToolTag(photo, "XMP-dc:Title"), QStringLiteral("New title"));
        QCOMPARE(exifToolTag(photo, "EXIF:Make"), QString());
        QCOMPARE(exifToolTag(photo, "XMP-dc:Description"), QString());
        QCOMPARE(listTag(photo, "IPTC:Keywords"), QStringList{});
    }

    void keywordListsHoldExactlyTheItems()
    {
        const QString photo = taggedPhoto(test.root.path() + "/keywords");
        const auto result = write(photo, MetadataMergeStrategy::mergeOverwrite,
                                  fieldsFrom({{"XMP.Keywords", "alpha, beta, , gamma"}}));

        QCOMPARE(result.errors, QStringList{});
        QCOMPARE(result.writtenTagCount, 2);
        const QStringList expected{"alpha", "beta", "gamma"};
        QCOMPARE(listTag(photo, "XMP-dc:Subject"), expected);
        QCOMPARE(listTag(photo, "IPTC:Keywords"), expected); // the earlier "old" is gone
    }

    void laterFieldWinsForASharedTag()
    {
        const QString photo = writePhoto(test.root.path() + "/shared", "a.jpg");
        const auto result = write(photo, MetadataMergeStrategy::mergeOverwrite,
                                  fieldsFrom({{"XMP.Keywords", "first"}, {"IPTC.Keywords", "second, third"}}));

        QCOMPARE(result.errors, QStringList{});
        QCOMPARE(result.writtenTagCount, 2); // each tag written once
        QCOMPARE(listTag(photo, "XMP-dc:Subject"), (QStringList{"second", "third"}));
        QCOMPARE(listTag(photo, "IPTC:Keywords"), (QStringList{"second", "third"}));
    }

    void nothingToWrite_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");

        QTest::newRow("blank field") << "XMP.Title" << " \t ";
        QTest::newRow("list of commas and spaces") << "XMP.Keywords" << " , ,, ";
        QTest::newRow("subject tag of any case") << "XMP.Subject" << ",";
    }

    void nothingToWrite()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QString photo = taggedPhoto(test.root.path() + "/nothing");
        const QByteArray before = readFile(photo);

        const auto result = write(photo, MetadataMergeStrategy::mergeOverwrite, fieldsFrom({{key, value}}));
        QCOMPARE(result.writtenTagCount, 0);
        QCOMPARE(result.errors, QStringList{});
        QCOMPARE(readFile(photo), before);
    }

    void replaceAllWithBlankTemplateOnlyClears()
    {
        const QString photo = taggedPhoto(test.root.path() + "/clear-only");
        const auto result =
            write(photo, MetadataMergeStrategy::replaceAll, fieldsFrom({{"XMP.Title", ""}}));
        QCOMPARE(result.writtenTagCount, 0);
        QCOMPARE(result.errors, QStringList{});
        QCOMPARE(exifToolTag(photo, "XMP-dc:Title"), QString());
        QCOMPARE(exifToolTag(photo, "EXIF:Make"), QString());
    }

    void oneFailingTagDoesNotStopTheOthers()
    {
        const QString photo = writePhoto(test.root.path() + "/one-fails", "a.jpg");
        const auto result = write(photo, MetadataMergeStrategy::mergeOverwrite,
                                  fieldsFrom({{"XMP.NoSuchTagHere", "x"}, {"XMP.Title", "Kept"}}));

        QCOMPARE(result.writtenTagCount, 2);
        QCOMPARE(result.errors.size(), 1);
        QVERIFY2(result.errors[0].startsWith("Failed writing XMP:NoSuchTagHere for " + photo + ": "),
                 qPrintable(result.errors[0]));
        QVERIFY2(result.errors[0].contains("not defined"), qPrintable(result.errors[0]));
        QCOMPARE(exifToolTag(photo, "XMP-dc:Title"), QStringLiteral("Kept"));
    }

    void invalidTagNamesAreNeverRun_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("tag");

        QTest::newRow("reads a local file") << "XMP.Title<=/etc/hostname" << "XMP:Title<=/etc/hostname";
        QTest::newRow("copies another tag") << "XMP.Title<EXIF:Make" << "XMP:Title<EXIF:Make";
        QTest::newRow("second colon") << "XMP.dc:Title" << "XMP:dc:Title";
        QTest::newRow("deletes a value") << "XMP.Title-" << "XMP:Title-";
        // Keys that would move, rename, link or re-date the photo or read another file.
        QTest::newRow("moves the photo") << "Directory" << "Directory";
        QTest::newRow("renames the photo") << "filename" << "filename";
        QTest::newRow("renames through the System group") << "System.FileName" << "System:FileName";
        QTest::newRow("links the photo") << "SymLink" << "SymLink";
        QTest::newRow("hard-links the photo") << "HARDLINK" << "HARDLINK";
        QTest::newRow("changes permissions") << "File.FilePermissions" << "File:FilePermissions";
        QTest::newRow("re-dates the file") << "FileModifyDate" << "FileModifyDate";
        QTest::newRow("reads a track log") << "Geotag" << "Geotag";
        QTest::newRow("one value into every tag") << "XMP.All" << "XMP:All";
        QTest::newRow("every tag of every group") << "All.Title" << "All:Title";
    }

    void invalidTagNamesAreNeverRun()
    {
        QFETCH(QString, key);
        QFETCH(QString, tag);
        const QString folder = test.root.path() + "/invalid";
        const QString photo = taggedPhoto(folder);

        // The value is a name beside the photo: a tag that acted on the file would use it.
        const auto result = write(photo, MetadataMergeStrategy::mergeOverwrite,
                                  fieldsFrom({{key, folder + "/moved"}, {"XMP.Headline", "Still written"}}));
        QCOMPARE(result.writtenTagCount, 2);
        QCOMPARE(result.errors,
                 QStringList{"Failed writing " + tag + " for " + photo +
                             ": Invalid tag name: only letters, digits, \"-\", \"_\" and one \":\" "
                             "between group and name are allowed, and no tag that acts on the file "
                             "(the File, System and All groups, FileName, Directory, SymLink, Geotag "
                             "and the like)"});
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList{"tagged.jpg"});
        QCOMPARE(exifToolTag(photo, "XMP-dc:Title"), QStringLiteral("Old title"));
        QCOMPARE(exifToolTag(photo, "XMP-photoshop:Headline"), QStringLiteral("Still written"));
    }

    // A photo path is passed in a form ExifTool cannot read as an option, and names the file
    // in the program's current folder, not in the folder ExifTool runs in.
    void pathsThatLookLikeOptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("replaceAll");

        QTest::newRow("write") << "-shot.jpg" << false;
        QTest::newRow("option name") << "-overwrite_original.jpg" << false;
        QTest::newRow("clear, verify and write") << "-shot.jpg" << true;
    }

    void pathsThatLookLikeOptions()
    {
        QFETCH(QString, name);
        QFETCH(bool, replaceAll);
        const QString folder = test.root.path() + "/dashes/" + QTest::currentDataTag();
        writePhoto(folder, name);

        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder));
        const auto result = write(name,
                                  replaceAll ? MetadataMergeStrategy::replaceAll : MetadataMergeStrategy::mergeOverwrite,
                                  fieldsFrom({{"XMP.Title", "Dashed"}}));
        QVERIFY(QDir::setCurrent(previous));

        QCOMPARE(result.errors, QStringList{});
        QCOMPARE(result.writtenTagCount, 2);
        QCOMPARE(exifToolTag(folder + "/" + name, "XMP-dc:Title"), QStringLiteral("Dashed"));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{name});
    }

    void clearingFailureWritesNothing()
    {
        const QString photo = test.root.path() + "/broken/broken.jpg";
        writeFile(photo, "not a picture");
        const auto result = write(photo, MetadataMergeStrategy::replaceAll, fieldsFrom({{"XMP.Title", "T"}}));

        QCOMPARE(result.writtenTagCount, 0);
        QCOMPARE(result.errors.size(), 1);
        QVERIFY2(result.errors[0].startsWith("Failed clearing existing metadata for " + photo + ": Error: "),
                 qPrintable(result.errors[0]));
        QCOMPARE(readFile(photo), QByteArray("not a picture"));
    }

    // Clearing removes the metadata of a camera JPEG. ExifTool still reports the structural tags
    // of some files after clearing (the Adobe segment of a JPEG, a PNG's header), and those count
    // as remaining metadata.
    void clearingRealPhotos_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("stillPresent"); // empty: the clearing succeeds

        QTest::newRow("camera JPEG") << "Canon.jpg" << "";
        QTest::newRow("JPEG with an Adobe segment") << "IPTC.jpg" << "Adobe:DCTEncodeVersion";
        QTest::newRow("PNG") << "PNG.png" << "PNG:ImageWidth";
    }

    void clearingRealPhotos()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, stillPresent);
        REQUIRE_FIXTURES();
        const QString photo = copyFixture(fixture, test.root.path() + "/fixture");
        const auto cleared = awaitTask(service->clearAllMetadata(photo));
        if (stillPresent.isEmpty()) {
            QVERIFY2(cleared.success, qPrintable(cleared.message));
            QCOMPARE(cleared.message, QString());
        } else {
            QVERIFY(!cleared.success);
            const QString expectedStart =
                "Metadata clear verification failed for " + photo + ". Still present: " + stillPresent + " (";
            QVERIFY2(cleared.message.startsWith(expectedStart), qPrintable(cleared.message));
            QVERIFY2(cleared.message.endsWith(" tag(s) remain)."), qPrintable(cleared.message));
        }
        QCOMPARE(exifToolTag(photo, "EXIF:all"), QString());
        QCOMPARE(exifToolTag(photo, "XMP:all"), QString());
        QCOMPARE(exifToolTag(photo, "IPTC:all"), QString());
    }

    // ExifTool that claims to have cleared the file but still reports tags, or cannot read it back.
    void verificationFailures_data()
    {
        QTest::addColumn<QString>("verificationRead");
        QTest::addColumn<QString>("expectedAfterPath");

        QTest::newRow("tags remain")
            << R"(echo '[{"SourceFile":"x","System:FileName":"a.jpg","XMP-dc:Title":"left",)"
               R"("Composite:ImageSize":"1x1","ICC_Profile:ProfileClass":"Display","File:FileType":"JPEG",)"
               R"("ExifTool:ExifToolVersion":12}]')"
            << ". Still present: XMP-dc:Title (2 tag(s) remain).";
        QTest::newRow("read fails") << "echo boom >&2; exit 1"
                                    << ": Bad state: ExifTool embedded metadata read failed: boom\n";
    }

    void verificationFailures()
    {
        QFETCH(QString, verificationRead);
        QFETCH(QString, expectedAfterPath);

        TestPlatform fake;
        writeScript(fake.directories->executableDir(), "exiftool",
                    "case \"$1\" in\n"
                    "  -ver) echo 12.57 ;;\n"
                    "  -j) " + verificationRead + " ;;\n"
                    "  *) echo \"$@\" >> \"$(dirname \"$0\")/runs.txt\" ;;\n"
                    "esac");
        ExifToolService fakeService(MetadataTagMapper(), fake.platform());
        const QString photo = writePhoto(fake.root.path() + "/photos", "a.jpg");

        const auto result = awaitTask(fakeService.writeMetadata(photo, MetadataMergeStrategy::replaceAll,
                                                                fieldsFrom({{"XMP.Title", "T"}})));
        QCOMPARE(result.writtenTagCount, 0);
        QCOMPARE(result.errors,
                 QStringList{"Metadata clear verification failed for " + photo + expectedAfterPath});
        // Only the clearing command ran: nothing of the template was written.
        QCOMPARE(readFile(fake.directories->executableDir() + "/runs.txt"),
                 ("-overwrite_original_in_place -all= -icc_profile:all= -xmp:all= -iptc:all= "
                  "-exif:all= " + photo + "\n").toUtf8());
    }

    void metadataGroupName_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("group"); // null: no group

        QTest::newRow("group and tag") << "System:FileName" << "system";
        QTest::newRow("directory and tag") << "Image Artist" << "image";
        QTest::newRow("colon before space") << "XMP-dc:Title Extra" << "xmp-dc";
        QTest::newRow("space before colon") << "Exif IFD0:Make" << "exif";
        QTest::newRow("surrounding space trimmed") << "  File:Size " << "file";
        QTest::newRow("leading colon") << ":Title" << QString();
        QTest::newRow("leading colon then a space") << ":a b" << ":a";
        QTest::newRow("neither") << "Title" << QString();
        QTest::newRow("blank") << "   " << QString();
    }

    void metadataGroupName()
    {
        QFETCH(QString, key);
        QFETCH(QString, group);
        const auto found = ExifToolService::metadataGroupName(key);
        QCOMPARE(found.has_value(), !group.isNull());
        if (found)
            QCOMPARE(*found, group);
    }
};

QUILLMAR_TEST(MetadataWriterTest);
#include "metadata_writer_test.moc"
