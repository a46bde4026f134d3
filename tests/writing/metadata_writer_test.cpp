/*
 * Follows a template's fields from writeMetadata to the ExifTool commands and on to the tags in
 * the photo. Under mergeOverwrite the tags go out in one command, and when ExifTool objects to it
 * they are sent again one by one, so that each failure is tied to its tag. Under replaceAll the
 * photo is cleared and read back first, and a failure in either step ends the job before anything
 * is written. Most tests use the real ExifTool, while the others put a shell script in its place
 * that logs commands to runs.txt and plays out failures.
 */
#include "services/exiftool_service.h"
#include "services/exiftool_tag_name.h"
#include "services/exiftool_writer.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "utils/error_messages.h"
#include "support/text_maps.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTest>

using namespace testing_support;

namespace {

// Entries go in one at a time in the order given, which the tests on field order rely on. A key
// given twice would keep its last value.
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
    // Splitting an empty string gives a list with one empty item, so a missing tag is turned into
    // an empty list explicitly.
    return output.isEmpty() ? QStringList{} : output.split('|');
}

// A photo that already carries a title, a camera make and a description.
QString taggedPhoto(const QString& folder)
{
    const QString path = writePhoto(folder, "tagged.jpg");
    // -overwrite_original prevents a backup copy, which matters to invalidTagNamesAreNeverRun: it
    // expects this photo to be the one entry in its folder.
    const auto prepared = runExifTool({"-overwrite_original", "-XMP-dc:Title=Old title",
                                       "-EXIF:Make=Canon", "-XMP-dc:Description=Keep me",
                                       "-IPTC:Keywords=old", path});
    // The Qt check macros return without a value and so cannot be used in a function that returns
    // a path. qFatal ends the whole run instead, since every test on a half-prepared photo would
    // mislead.
    if (prepared.exitCode != 0)
        qFatal("could not prepare the tagged photo: %s", qPrintable(prepared.standardError));
    return path;
}

// Every command the writer sends, passed on to the real ExifTool.
class RecordingCommands final : public ExifToolCommandRunner {
public:
    explicit RecordingCommands(ExifToolService& service) : service_(service) {}
    QCoro::Task<ProcessResult> run(QStringList arguments) override
    {
        // The command is recorded before it runs, so one that fails or kills ExifTool is counted
        // too.
        commands << arguments;
        co_return co_await service_.run(arguments);
    }
    // In the order sent. Tests read it after the write to check the number and the shape of the
    // commands.
    QList<QStringList> commands;

private:
    // Not owned: the service has to outlive this recorder, and the recorder the writer that uses
    // it.
    ExifToolService& service_;
};

// What writing gave when every tag had its own ExifTool run: tags in the order the fields first
// name them, blank values skipped, list tags one "=" per item, refused names reported in place.
struct ReferenceWrite {
    // Counts tags whose run ended with exit code 0, so a tag written with a warning is included.
    int writtenTagCount = 0;
    QStringList errors;
};

ReferenceWrite oneRunPerTag(const QString& path, const TextMap& fields)
{
    // Assigning to a tag that is already planned replaces its value but keeps its place.
    // XMP.Keywords followed by IPTC.Keywords gives Subject first and Keywords second, both with
    // the IPTC field's value.
    OrderedMap<QString, QString> plan;
    for (const auto& [key, raw] : fields) {
        // A blank field is left out of the plan altogether, so it cannot override a value that an
        // earlier field gave to the same tag.
        const QString value = raw.trimmed();
        if (value.isEmpty())
            continue;
        QStringList tags = MetadataTagMapper().tagsForField(key);
        tags.removeDuplicates();
        for (const QString& tag : tags)
            plan[tag] = value;
    }
    ReferenceWrite result;
    for (const auto& [tag, value] : plan) {
        // A refused name is reported without starting ExifTool, and its message takes the tag's
        // place in the order of errors.
        if (!isValidExifToolTagName(tag)) {
            result.errors << "Failed writing " + tag + " for " + path + ": " + invalidTagNameMessage();
            continue;
        }
        QStringList arguments{"-overwrite_original_in_place"};
        // The list tags are recognised by name in any letter case, so XMP:Subject, built from the
        // key XMP.Subject, is split at commas as well.
        if (tag.toLower().contains("keywords") || tag.toLower().contains("subject")) {
            QStringList items;
            // "a, b" becomes two assignments to the same tag in one command. Together they replace
            // the old list, and empty pieces between commas are dropped.
            for (const QString& piece : value.split(','))
                if (!piece.trimmed().isEmpty())
                    items << "-" + tag + "=" + piece.trimmed();
            // A value of nothing but commas and blanks leaves no items. The tag is then neither
            // run, nor counted, nor reported.
            if (items.isEmpty())
                continue;
            arguments << items;
        } else {
            arguments << "-" + tag + "=" + value;
        }
        const ProcessResult run = runExifTool(arguments << path);
        if (run.exitCode == 0)
            ++result.writtenTagCount;
        else
            result.errors << "Failed writing " + tag + " for " + path + ": " + run.standardError;
    }
    return result;
}

// A photo's metadata as exiftool prints it, without the lines that name the file itself.
QString embeddedTags(const QString& path)
{
    // -a also prints tags that occur more than once and -G1 names their exact group, so a value
    // written twice or into the wrong group shows up when two photos are compared.
    return runExifTool({"-G1", "-a", "-s", "-XMP:all", "-IPTC:all", "-EXIF:all", path}).standardOutput;
}

// Tags a cleared photo may not keep: the field vocabulary's and a TIFF's descriptive ones.
bool isDescriptiveName(const QString& key)
{
    static const QStringList tiff{"ImageDescription", "Make",     "Model",     "Software",     "ModifyDate",
                                  "Artist",           "Copyright", "HostComputer", "DocumentName", "PageName",
                                  "XPTitle",          "XPComment", "XPAuthor",  "XPKeywords",   "XPSubject"};
    const QString name = key.section(':', 1);
    // The group is left out of the comparison on purpose: a title counts as descriptive wherever
    // it sits, so one that survives in a format's own group is noticed as well.
    for (const QString& tag : MetadataTagMapper::vocabularyTags()) {
        if (tag.section(':', 1).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return tiff.contains(name, Qt::CaseInsensitive);
}

} // namespace

class MetadataWriterTest : public QObject {
    Q_OBJECT

    TestPlatform test;
    // Handed to the ExifToolWriter objects that two tests build themselves. The service gets a
    // mapper of its own in init.
    MetadataTagMapper mapper;
    std::unique_ptr<ExifToolService> service;

    // Runs the asynchronous write to its end, so a test can inspect the photo as soon as this
    // returns.
    MetadataWriteResult write(const QString& path, MetadataMergeStrategy strategy, TextMap fields)
    {
        return awaitTask(service->writeMetadata(path, strategy, std::move(fields)));
    }

private slots:
    void init() { service = std::make_unique<ExifToolService>(MetadataTagMapper(), test.platform()); }

    void mergeKeepsTagsTheTemplateDoesNotSet()
    {
        const QString photo = taggedPhoto(test.root.path() + "/merge");
        // The title's outer blanks are trimmed before writing. The description consists of blanks
        // alone and counts as not set, so its three homes are missing from the count below.
        const auto result = write(photo, MetadataMergeStrategy::mergeOverwrite,
                                  fieldsFrom({{"XMP.Title", "  New title "}, {"XMP.Description", "   "}}));

        QCOMPARE(errorMessages(result.errors), QStringList{});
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

        QCOMPARE(errorMessages(result.errors), QStringList{});
        QCOMPARE(result.writtenTagCount, 2);
        QCOMPARE(exifToolTag(photo, "XMP-dc:Title"), QStringLiteral("New title"));
        QCOMPARE(exifToolTag(photo, "EXIF:Make"), QString());
        // The blank description keeps the old value under merge. Here it is gone, because the
        // clearing takes out everything before the template is applied.
        QCOMPARE(exifToolTag(photo, "XMP-dc:Description"), QString());
        QCOMPARE(listTag(photo, "IPTC:Keywords"), QStringList{});
    }

    void keywordListsHoldExactlyTheItems()
    {
        const QString photo = taggedPhoto(test.root.path() + "/keywords");
        // The empty piece between the two commas must not become an empty keyword.
        const auto result = write(photo, MetadataMergeStrategy::mergeOverwrite,
                                  fieldsFrom({{"XMP.Keywords", "alpha, beta, , gamma"}}));

        QCOMPARE(errorMessages(result.errors), QStringList{});
        QCOMPARE(result.writtenTagCount, 2);
        const QStringList expected{"alpha", "beta", "gamma"};
        QCOMPARE(listTag(photo, "XMP-dc:Subject"), expected);
        QCOMPARE(listTag(photo, "IPTC:Keywords"), expected); // the earlier "old" is gone
    }

    void laterFieldWinsForASharedTag()
    {
        const QString photo = writePhoto(test.root.path() + "/shared", "a.jpg");
        // Both keys lead to the same two tags. The later field replaces the value as a whole in
        // both, so "first" must not turn up beside the other two items.
        const auto result = write(photo, MetadataMergeStrategy::mergeOverwrite,
                                  fieldsFrom({{"XMP.Keywords", "first"}, {"IPTC.Keywords", "second, third"}}));

        QCOMPARE(errorMessages(result.errors), QStringList{});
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
        // The key has no keyword row of its own to mark it as a list. A lone comma would be
        // written as text if XMP:Subject were not treated as one.
        QTest::newRow("subject tag of any case") << "XMP.Subject" << ",";
    }

    void nothingToWrite()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QString photo = taggedPhoto(test.root.path() + "/nothing");
        // Bytes are compared rather than tags, so a rewrite of the file that left the same tags
        // would be noticed too.
        const QByteArray before = readFile(photo);

        const auto result = write(photo, MetadataMergeStrategy::mergeOverwrite, fieldsFrom({{key, value}}));
        QCOMPARE(result.writtenTagCount, 0);
        QCOMPARE(errorMessages(result.errors), QStringList{});
        QCOMPARE(readFile(photo), before);
    }

    void replaceAllWithBlankTemplateOnlyClears()
    {
        const QString photo = taggedPhoto(test.root.path() + "/clear-only");
        const auto result =
            write(photo, MetadataMergeStrategy::replaceAll, fieldsFrom({{"XMP.Title", ""}}));
        // The count covers values written from the template. Tags removed by the clearing do not
        // add to it.
        QCOMPARE(result.writtenTagCount, 0);
        QCOMPARE(errorMessages(result.errors), QStringList{});
        QCOMPARE(exifToolTag(photo, "XMP-dc:Title"), QString());
        QCOMPARE(exifToolTag(photo, "EXIF:Make"), QString());
    }

    void oneFailingTagDoesNotStopTheOthers()
    {
        const QString photo = writePhoto(test.root.path() + "/one-fails", "a.jpg");
        // XMP:NoSuchTagHere is a well-formed name and passes the name check, so it is ExifTool
        // itself that turns it down, with its words "not defined" in the message. The title's two
        // homes are still written and counted.
        const auto result = write(photo, MetadataMergeStrategy::mergeOverwrite,
                                  fieldsFrom({{"XMP.NoSuchTagHere", "x"}, {"XMP.Title", "Kept"}}));

        QCOMPARE(result.writtenTagCount, 2);
        QCOMPARE(errorMessages(result.errors).size(), 1);
        QVERIFY2(errorMessages(result.errors)[0].startsWith("Failed writing XMP:NoSuchTagHere for " + photo + ": "),
                 qPrintable(errorMessages(result.errors)[0]));
        QVERIFY2(errorMessages(result.errors)[0].contains("not defined"), qPrintable(errorMessages(result.errors)[0]));
        QCOMPARE(exifToolTag(photo, "XMP-dc:Title"), QStringLiteral("Kept"));
    }

    void invalidTagNamesAreNeverRun_data()
    {
        // The key is what a template holds, the tag what the mapper makes of it by turning the
        // first dot into a colon. The error message names the tag, not the key.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("tag");

        QTest::newRow("reads a local file") << "XMP.Title<=/etc/hostname" << "XMP:Title<=/etc/hostname";
        QTest::newRow("copies another tag") << "XMP.Title<EXIF:Make" << "XMP:Title<EXIF:Make";
        // The dot becomes a colon in front of the one already there, which gives two.
        QTest::newRow("second colon") << "XMP.dc:Title" << "XMP:dc:Title";
        // With the writer's "=" after it the dash would form "-=", which deletes instead of
        // writing.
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
        // The two homes of the headline. A refused name must not hold up the other fields of the
        // template.
        QCOMPARE(result.writtenTagCount, 2);
        QCOMPARE(errorMessages(result.errors),
                 QStringList{"Failed writing " + tag + " for " + photo +
                             ": Invalid tag name: only letters, digits, \"-\", \"_\" and one \":\" "
                             "between group and name are allowed, and no tag that acts on the file "
                             "(the File, System and All groups, FileName, Directory, SymLink, Geotag "
                             "and the like)"});
        // A rename, a move, a link or a backup copy would show up in this listing. QDir::System is
        // included because Qt lists broken symbolic links under that filter.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList{"tagged.jpg"});
        // Several rows aim at XMP:Title, so the old title must still be there.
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
        // replaceAll passes the path in three commands, for clearing, reading back and writing,
        // and each has to carry it in a form that is not an option.
        QTest::newRow("clear, verify and write") << "-shot.jpg" << true;
    }

    void pathsThatLookLikeOptions()
    {
        QFETCH(QString, name);
        QFETCH(bool, replaceAll);
        const QString folder = test.root.path() + "/dashes/" + QTest::currentDataTag();
        writePhoto(folder, name);

        // The current folder belongs to the whole process. It is set back right after the write
        // and before the results are checked, since a failed check leaves the function at once and
        // later tests would then run in the wrong folder.
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder));
        // The bare name with its leading dash is passed on purpose. The checks below use the full
        // path, which ExifTool cannot mistake for an option.
        const auto result = write(name,
                                  replaceAll ? MetadataMergeStrategy::replaceAll : MetadataMergeStrategy::mergeOverwrite,
                                  fieldsFrom({{"XMP.Title", "Dashed"}}));
        QVERIFY(QDir::setCurrent(previous));

        QCOMPARE(errorMessages(result.errors), QStringList{});
        QCOMPARE(result.writtenTagCount, 2);
        QCOMPARE(exifToolTag(folder + "/" + name, "XMP-dc:Title"), QStringLiteral("Dashed"));
        // Had ExifTool taken the name relative to another folder or written a second file, the
        // listing or the title check would differ.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{name});
    }

    void clearingFailureWritesNothing()
    {
        const QString photo = test.root.path() + "/broken/broken.jpg";
        writeFile(photo, "not a picture");
        const auto result = write(photo, MetadataMergeStrategy::replaceAll, fieldsFrom({{"XMP.Title", "T"}}));

        QCOMPARE(result.writtenTagCount, 0);
        // One error for the clearing and none for the template's tags, because they are not tried
        // once the clearing has failed.
        QCOMPARE(errorMessages(result.errors).size(), 1);
        QVERIFY2(errorMessages(result.errors)[0].startsWith("Failed clearing existing metadata for " + photo + ": Error: "),
                 qPrintable(errorMessages(result.errors)[0]));
        // The broken file must come out byte for byte as it went in.
        QCOMPARE(readFile(photo), QByteArray("not a picture"));
    }

    // Clearing leaves only what ExifTool cannot remove: the structure of the file (a PNG's
    // header, a JPEG's Adobe segment, a TIFF's first directory), never descriptive tags.
    void clearingRealPhotos_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("camera JPEG") << "Canon.jpg";
        QTest::newRow("JPEG with an Adobe segment") << "IPTC.jpg";
        QTest::newRow("PNG") << "PNG.png";
        QTest::newRow("TIFF") << "ExifTool.tif";
        QTest::newRow("WebP") << "RIFF.webp";
        QTest::newRow("HEIC") << "QuickTime.heic";
    }

    void clearingRealPhotos()
    {
        QFETCH(QString, fixture);
        REQUIRE_FIXTURES();
        const QString photo = copyFixture(fixture, test.root.path() + "/fixture");
        const auto cleared = awaitTask(service->clearAllMetadata(photo));
        QVERIFY2(cleared.success, qPrintable(errorMessage(cleared.failure)));
        QCOMPARE(errorMessage(cleared.failure), QString());
        // (A TIFF's first directory is its image structure: EXIF as ExifTool counts groups.)
        QCOMPARE(exifToolTag(photo, "ExifIFD:all"), QString());
        QCOMPARE(exifToolTag(photo, "GPS:all"), QString());
        QCOMPARE(exifToolTag(photo, "XMP:all"), QString());
        QCOMPARE(exifToolTag(photo, "IPTC:all"), QString());
        // Tags may remain here, as structure cannot be removed. What is checked is that none of
        // them has a descriptive name, in whatever group.
        for (const auto& [key, value] : awaitTask(service->readEmbeddedMetadata(photo)))
            QVERIFY2(!isDescriptiveName(key), qPrintable(key + " is left: " + value));
        // A second clearing has nothing left to remove.
        const QByteArray before = readFile(photo);
        QVERIFY(awaitTask(service->clearAllMetadata(photo)).success);
        QCOMPARE(readFile(photo), before);
    }

    // Under replaceAll every photo ends with the template's values and its structure only.
    void replaceAllOnRealPhotos_data()
    {
        QTest::addColumn<QString>("fixture"); // empty: a generated photo named by `generated`
        QTest::addColumn<QString>("generated");
        QTest::newRow("generated JPEG") << "" << "tagged.jpg";
        QTest::newRow("generated PNG") << "" << "tagged.png";
        QTest::newRow("JPEG with an Adobe segment") << "IPTC.jpg" << "";
        QTest::newRow("PNG") << "PNG.png" << "";
        QTest::newRow("TIFF") << "ExifTool.tif" << "";
        QTest::newRow("WebP") << "RIFF.webp" << "";
        QTest::newRow("HEIC") << "QuickTime.heic" << "";
    }

    void replaceAllOnRealPhotos()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, generated);
        QString photo;
        if (fixture.isEmpty()) {
            photo = writePhoto(test.root.path() + "/generated", generated);
            // Artist is seeded because the template writes it as well: its name is allowed to
            // remain, so only the check of the values below can tell that "Someone" was replaced.
            QCOMPARE(runExifTool({"-overwrite_original", "-XMP-dc:Description=Old", "-IPTC:Keywords=old",
                                  "-EXIF:Make=Canon", "-EXIF:Artist=Someone", photo})
                         .exitCode,
                     0);
        } else {
            REQUIRE_FIXTURES();
            photo = copyFixture(fixture, test.root.path() + "/replace");
        }

        const auto result = write(photo, MetadataMergeStrategy::replaceAll,
                                  fieldsFrom({{"XMP.Title", "Harbour"}, {"XMP.Creator", "Ann Example"}}));
        QCOMPARE(errorMessages(result.errors), QStringList{});
        // A lower bound, since the rows cover several file formats. The error list above is what
        // must be exact.
        QVERIFY(result.writtenTagCount >= 2);

        // The names of the homes that XMP.Title and XMP.Creator write, without groups and in lower
        // case to match the comparison below.
        const QSet<QString> templateTags{"title", "objectname", "creator", "artist", "by-line"};
        // Without this count the loop would also pass on a photo that ended up with no descriptive
        // tags at all.
        int written = 0;
        for (const auto& [key, value] : awaitTask(service->readEmbeddedMetadata(photo))) {
            if (!isDescriptiveName(key))
                continue;
            QVERIFY2(templateTags.contains(key.section(':', 1).toLower()), qPrintable(key + " is left: " + value));
            // The creator is a list in XMP, and the service shows a list in square brackets, so
            // the same name may come back in two forms.
            QVERIFY2(value == "Harbour" || value == "Ann Example" || value == "[Ann Example]",
                     qPrintable(key + ": " + value));
            ++written;
        }
        QVERIFY(written >= 2);
        QCOMPARE(exifToolTag(photo, "XMP-dc:Title"), QStringLiteral("Harbour"));
    }

    // ExifTool that claims to have cleared the file but still reports tags, or cannot read it back.
    void verificationFailures_data()
    {
        // Shell code that the fake ExifTool runs when it is asked to read the photo back. It has
        // to print the JSON itself or fail.
        QTest::addColumn<QString>("verificationRead");
        QTest::addColumn<QString>("expectedAfterPath");
        // How many times the clearing command must have run before the service gave up.
        QTest::addColumn<int>("clearings");

        // One clearing is enough for the verdict here: with descriptive tags left, the write is
        // given up without a second attempt. The message may name fewer tags than it counts, here
        // one name for two tags.
        QTest::newRow("descriptive tags remain")
            << R"(echo '[{"SourceFile":"x","System:FileName":"a.jpg","XMP-dc:Title":"left",)"
               R"("Composite:ImageSize":"1x1","ICC_Profile:ProfileClass":"Display","File:FileType":"JPEG",)"
               R"("IPTC:By-line":"someone","ExifTool:ExifToolVersion":12}]')"
            << ". Still present: XMP-dc:Title (2 tag(s) remain)." << 1;
        // runs.txt has one line per clearing, so the script can answer by its length: three tags
        // after the first clearing, two after the second. None of them is descriptive, so the
        // service clears again to learn what is fixed structure. XMPToolkit disappeared, which
        // shows that the first clearing had missed something removable, and it is reported.
        QTest::newRow("a second clearing removes more")
            << R"sh(if [ "$(wc -l < "$(dirname "$0")/runs.txt")" -lt 2 ]; then )sh"
               R"sh(echo '[{"PNG:ImageWidth":1,"XMP-x:XMPToolkit":"x","PNG:Gamma":2.2}]'; )sh"
               R"sh(else echo '[{"PNG:ImageWidth":1,"PNG:Gamma":2.2}]'; fi)sh"
            << ". Still present: XMP-x:XMPToolkit (1 tag(s) remain)." << 2;
        // Without a readable answer nothing is known about the photo, so this counts as a failed
        // verification and the template is not written.
        QTest::newRow("read fails") << "echo boom >&2; exit 1"
                                    << ": Bad state: ExifTool embedded metadata read failed: boom\n" << 1;
    }

    void verificationFailures()
    {
        QFETCH(QString, verificationRead);
        QFETCH(QString, expectedAfterPath);
        QFETCH(int, clearings);

        // A platform of its own for each row gives the fake script its own folder and an empty
        // log, and keeps the real ExifTool of the other tests out of it.
        TestPlatform fake;
        // -ver and -j are answered without a trace. Whatever else is sent, clearing or writing,
        // adds a line with its arguments to runs.txt beside the script.
        writeFakeExifTool(fake.directories->executableDir(), "exiftool",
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
        QCOMPARE(errorMessages(result.errors),
                 QStringList{"Metadata clear verification failed for " + photo + expectedAfterPath});
        // Only clearing commands ran: nothing of the template was written.
        const QByteArray clearing = ("-overwrite_original_in_place -all= -icc_profile:all= -xmp:all= -iptc:all= "
                                     "-exif:all= " + photo + "\n").toUtf8();
        // The log must equal the clearing line repeated exactly, so a write of the title, or one
        // clearing too many, would fail the row.
        QCOMPARE(readFile(fake.directories->executableDir() + "/runs.txt"), clearing.repeated(clearings));
    }

    // An ExifTool that dies while writing one tag fails that tag only, with its exit and output;
    // the tags after it are written by a new ExifTool.
    void exifToolDyingOnOneTagFailsThatTagOnly()
    {
        TestPlatform fake;
        // The order of the patterns matters. A command with two or more assignments matches *=*=*
        // and merely fails, which makes the writer send the tags one by one. If the title pattern
        // came first, the combined command would be killed as well.
        writeFakeExifTool(fake.directories->executableDir(), "exiftool",
                          "case \"$*\" in\n"
                          "  -ver) echo 12.57 ;;\n"
                          "  *=*=*) exit 1 ;;\n"
                          "  *-XMP-dc:Title=*) echo 'dying' >&2; kill -9 $$ ;;\n"
                          "  *) echo \"$@\" >> \"$(dirname \"$0\")/runs.txt\" ;;\n"
                          "esac");
        ExifToolService fakeService(MetadataTagMapper(), fake.platform());
        const QString photo = writePhoto(fake.root.path() + "/photos", "a.jpg");

        const auto result = awaitTask(fakeService.writeMetadata(
            photo, MetadataMergeStrategy::mergeOverwrite,
            fieldsFrom({{"XMP.Title", "T"}, {"XMP.Description", "D"}})));
        const QStringList tags = MetadataTagMapper().tagsForField("XMP.Title") +
                                 MetadataTagMapper().tagsForField("XMP.Description");
        QVERIFY(tags.contains("XMP-dc:Title") && tags.size() > 2);
        // Title has two homes and description three, so four of the five tags are written.
        QCOMPARE(result.writtenTagCount, tags.size() - 1);
        QCOMPARE(errorMessages(result.errors).size(), 1);
        // What the script printed before it was killed has to reach the message, line end
        // included.
        QVERIFY2(errorMessages(result.errors)[0].startsWith("Failed writing XMP-dc:Title for " + photo + ": dying\n"),
                 qPrintable(errorMessages(result.errors)[0]));
        // Every other tag was written in a command of its own, the ones after the crash included.
        QByteArray expectedRuns;
        // Builds the expected log in plan order. The combined command is not in it, because the
        // script leaves before logging, and neither is the title's own command.
        for (const QString& tag : tags) {
            if (tag != "XMP-dc:Title")
                expectedRuns += ("-overwrite_original_in_place -" + tag + "=" +
                                 (MetadataTagMapper().tagsForField("XMP.Title").contains(tag) ? "T" : "D") + " " +
                                 photo + "\n").toUtf8();
        }
        QCOMPARE(readFile(fake.directories->executableDir() + "/runs.txt"), expectedRuns);
    }

    // Structure that a second clearing leaves as it is does not stop the template.
    void structureLeftAfterClearingIsNoLeftover()
    {
        TestPlatform fake;
        // The read gives the same answer each time, so the second clearing appears to change
        // nothing. That marks the remaining tags as structure, unlike the row in
        // verificationFailures where one of them vanished.
        writeFakeExifTool(fake.directories->executableDir(), "exiftool",
                          "case \"$1\" in\n"
                          "  -ver) echo 12.57 ;;\n"
                          "  -j) echo '[{\"System:FileName\":\"a.png\",\"PNG:ImageWidth\":16,\"Adobe:DCTEncodeVersion\":100}]' ;;\n"
                          "  *) echo \"$@\" >> \"$(dirname \"$0\")/runs.txt\" ;;\n"
                          "esac");
        ExifToolService fakeService(MetadataTagMapper(), fake.platform());
        const QString photo = writePhoto(fake.root.path() + "/photos", "a.png");

        const auto result = awaitTask(fakeService.writeMetadata(photo, MetadataMergeStrategy::replaceAll,
                                                                fieldsFrom({{"XMP.Title", "T"}})));
        QCOMPARE(errorMessages(result.errors), QStringList{});
        QCOMPARE(result.writtenTagCount, 2);
        const QString clearing = "-overwrite_original_in_place -all= -icc_profile:all= -xmp:all= -iptc:all= "
                                 "-exif:all= " + photo + "\n";
        // Two clearings, then one command with both homes of the title. The second clearing is the
        // price of knowing that the rest cannot be removed.
        QCOMPARE(QString::fromUtf8(readFile(fake.directories->executableDir() + "/runs.txt")),
                 clearing + clearing + "-overwrite_original_in_place -XMP-dc:Title=T -IPTC:ObjectName=T " + photo +
                     "\n");
    }

    // A TIFF keeps its first directory: its descriptive tags are deleted by name.
    void tiffClearingDeletesDescriptiveTagsByName()
    {
        TestPlatform fake;
        writeFakeExifTool(fake.directories->executableDir(), "exiftool",
                          "case \"$1\" in\n"
                          "  -ver) echo 12.57 ;;\n"
                          "  -j) echo '[]' ;;\n"
                          "  *) echo \"$@\" >> \"$(dirname \"$0\")/runs.txt\" ;;\n"
                          "esac");
        ExifToolService fakeService(MetadataTagMapper(), fake.platform());
        // The upper-case extension must be recognised as a TIFF too. The fake script does not open
        // the file, so a few bytes of content are enough.
        const QString photo = fake.root.path() + "/photos/scan.TIFF";
        writeFile(photo, "II*\0");
        QVERIFY(awaitTask(fakeService.clearAllMetadata(photo)).success);
        const QString clearing = QString::fromUtf8(readFile(fake.directories->executableDir() + "/runs.txt"));
        // An assignment with nothing after the "=" deletes the tag. The blanks on both sides of
        // the searched text make sure that the whole argument matches and no value follows.
        for (const QString tag : {"ImageDescription", "Make", "Model", "Software", "ModifyDate", "Artist",
                                  "Copyright", "XPTitle", "XPKeywords"})
            QVERIFY2(clearing.contains(" -IFD0:" + QString(tag) + "= "), qPrintable(clearing));
        QVERIFY(clearing.endsWith(" " + photo + "\n"));
    }

    // All tags of a photo go to ExifTool as one command.
    void onePhotoIsOneCommand()
    {
        const QString photo = taggedPhoto(test.root.path() + "/one-command");
        // Stands between the writer and the service, so the writer's commands can be counted while
        // the real ExifTool still carries them out.
        RecordingCommands commands(*service);
        ExifToolWriter writer(mapper, commands);
        const auto result = awaitTask(writer.writeMetadata(
            photo, MetadataMergeStrategy::mergeOverwrite,
            fieldsFrom({{"XMP.Title", "Harbour"}, {"XMP.Description", "Boats"}, {"XMP.Keywords", "sea, dusk"},
                        {"XMP.Copyright", "(c) Ann"}, {"XMP.Creator", "Ann"}})));
        QCOMPARE(errorMessages(result.errors), QStringList{});
        QCOMPARE(result.writtenTagCount, 13); // the copyright's three homes included
        QCOMPARE(commands.commands.size(), 1);
        QCOMPARE(commands.commands[0].first(), QStringLiteral("-overwrite_original_in_place"));
        QCOMPARE(commands.commands[0].last(), photo);
        QCOMPARE(listTag(photo, "IPTC:Keywords"), (QStringList{"sea", "dusk"}));
        QCOMPARE(exifToolTag(photo, "EXIF:Artist"), QStringLiteral("Ann"));
    }

    // Whatever ExifTool says about a photo's command, the results are those of one ExifTool
    // run per tag: the same count, the same messages, the same file.
    void resultsEqualOneRunPerTag_data()
    {
        QTest::addColumn<TextEntries>("fields");
        // Where the combined command meets an objection, the number is that command plus one for
        // each tag.
        QTest::addColumn<int>("commands"); // sent through the session

        QTest::newRow("clean") << TextEntries{{"XMP.Title", "T"}, {"XMP.Keywords", "a, b"}, {"XMP.Creator", "C"}}
                               << 1;
        // The title has two homes and the other two keys one each, so four single runs follow the
        // combined one.
        QTest::newRow("unknown tag among good ones")
            << TextEntries{{"XMP.Title", "T"}, {"XMP.NoSuchTagHere", "x"}, {"EXIF.Make", "M"}} << 1 + 4;
        // A warning in the combined output does not say enough about each tag, so the three tags
        // are run singly, although the result counts them all as written.
        QTest::newRow("warning, still written") << TextEntries{{"EXIF.WhiteBalance", "0"}, {"XMP.Title", "T"}}
                                                << 1 + 3;
        QTest::newRow("value that cannot be written")
            << TextEntries{{"EXIF.Flash", "0"}, {"XMP.Keywords", "a, b"}} << 1 + 3;
        // XMP:Subject and XMP-dc:Subject are the same list. In one command a, b and c would all
        // end up in it, whereas separate runs let the later field replace the earlier one. The
        // three tags are therefore sent singly from the start, with no combined attempt.
        QTest::newRow("one list under two spellings")
            << TextEntries{{"XMP.Subject", "a, b"}, {"XMP.Keywords", "c"}} << 3;
        // The refused name is sorted out before the command is built, so it causes no single runs.
        QTest::newRow("refused tag name") << TextEntries{{"XMP.Title<EXIF:Make", "x"}, {"XMP.Headline", "H"}}
                                          << 1;
    }

    void resultsEqualOneRunPerTag()
    {
        QFETCH(TextEntries, fields);
        QFETCH(int, commands);
        TextMap template_;
        for (const auto& [key, value] : fields)
            template_[key] = value;
        const QString photo = taggedPhoto(test.root.path() + "/now");
        // Prepared exactly like the other photo but in another folder: one goes through the
        // writer, the other through one run per tag.
        const QString reference = taggedPhoto(test.root.path() + "/before");

        RecordingCommands recorded(*service);
        ExifToolWriter writer(mapper, recorded);
        const auto result = awaitTask(writer.writeMetadata(photo, MetadataMergeStrategy::mergeOverwrite, template_));
        const auto expected = oneRunPerTag(reference, template_);

        QCOMPARE(result.writtenTagCount, expected.writtenTagCount);
        QStringList errors = errorMessages(result.errors);
        // Messages contain the path of their photo, so the one path is replaced by the other
        // before the texts are compared.
        errors.replaceInStrings(photo, reference);
        QCOMPARE(errors, expected.errors);
        QCOMPARE(embeddedTags(photo), embeddedTags(reference));
        QCOMPARE(recorded.commands.size(), commands);
    }

    // An ExifTool that dies while writing one tag costs that tag only: it becomes the tag's
    // message, and the other tags are written by a new ExifTool.
    void exifToolDyingOnOneTagFailsOnlyThatTag()
    {
        TestPlatform fake;
        // Unlike the earlier fake, this one is killed by the combined command too, as that also
        // contains EXIF:Make=. The writer has to recover from a crash of the shared command, try
        // the tags singly, and survive the second crash on the make.
        writeFakeExifTool(fake.directories->executableDir(), "exiftool",
                          "case \"$*\" in\n"
                          "  -ver) echo 12.57 ;;\n"
                          "  *EXIF:Make=*) kill -9 $$ ;;\n"
                          "  *) echo '    1 image files updated' ;;\n"
                          "esac");
        ExifToolService fakeService(MetadataTagMapper(), fake.platform());
        const QString photo = writePhoto(fake.root.path() + "/photos", "a.jpg");

        // The make comes first in the template, so both homes of the title are written after the
        // crash.
        const auto result = awaitTask(fakeService.writeMetadata(
            photo, MetadataMergeStrategy::mergeOverwrite, fieldsFrom({{"EXIF.Make", "M"}, {"XMP.Title", "T"}})));
        QCOMPARE(result.writtenTagCount, 2);
        QCOMPARE(errorMessages(result.errors).size(), 1);
        // The killed script prints nothing, so the message must still say something after the
        // colon.
        QVERIFY2(errorMessages(result.errors)[0].startsWith("Failed writing EXIF:Make for " + photo + ": ") &&
                     errorMessages(result.errors)[0].size() > QString("Failed writing EXIF:Make for " + photo + ": ").size(),
                 qPrintable(errorMessages(result.errors)[0]));
    }

    void metadataGroupName_data()
    {
        QTest::addColumn<QString>("key");
        // A null string stands for no group at all, and the test tells the two apart with isNull.
        QTest::addColumn<QString>("group"); // null: no group

        QTest::newRow("group and tag") << "System:FileName" << "system";
        QTest::newRow("directory and tag") << "Image Artist" << "image";
        // Whichever of colon and space comes first ends the group, as this row and the next one
        // show from both sides.
        QTest::newRow("colon before space") << "XMP-dc:Title Extra" << "xmp-dc";
        QTest::newRow("space before colon") << "Exif IFD0:Make" << "exif";
        QTest::newRow("surrounding space trimmed") << "  File:Size " << "file";
        QTest::newRow("leading colon") << ":Title" << QString();
        // A colon at the very start does not end a group, so the search goes on to the space and
        // the colon stays part of the result.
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
        // The optional may be read only when it holds a group, and the rows without one are
        // finished by the check above.
        if (found)
            QCOMPARE(*found, group);
    }
};

QUILLMAR_TEST(MetadataWriterTest);
#include "metadata_writer_test.moc"
