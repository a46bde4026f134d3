// "Replace descriptive metadata, keep camera data" on real photos with the real ExifTool: what a
// camera wrote comes back value for value, maker notes and image data untouched, and nothing that
// describes the photo is left besides the template's values.

#include "services/exiftool_service.h"
#include "utils/error_messages.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QSet>
#include <QTest>
#include <QtEndian>

using namespace testing_support;
using nlohmann::ordered_json;

namespace {

// Every tag of the file as ExifTool reads it: group and name, raw values (-n) as JSON text.
QMap<QString, QString> tagsOf(const QString& path)
{
    const ProcessResult read = runExifTool({"-j", "-G1", "-a", "-s", "-n", "-b", path});
    if (read.exitCode != 0)
        qFatal("could not read %s: %s", qPrintable(path), qPrintable(read.standardError));
    const ordered_json parsed = ordered_json::parse(read.standardOutput.toStdString());
    QMap<QString, QString> tags;
    for (const auto& [key, value] : parsed.at(0).items()) {
        const QString name = QString::fromStdString(key);
        const QString group = name.section(':', 0, 0);
        if (group == "System" || group == "ExifTool" || group == "Composite" || name == "SourceFile")
            continue;
        tags[name] = QString::fromStdString(value.dump());
    }
    return tags;
}

// Values that say where something lies in the file; they move whenever a block before them
// changes size. What they point to is compared on its own (image data, thumbnail).
bool isLayout(const QString& key)
{
    const QString name = key.section(':', 1);
    return name.endsWith("Offset") || name.endsWith("Offsets") || name.endsWith("Start") ||
           key == "File:FileSize" || key == "RIFF:WebP_Flags" || key == "File:CurrentIPTCDigest";
}

// Tags that describe the photo and must be gone: IPTC, Photoshop resources, XMP (a photo's camera
// data is in EXIF), comments, PNG text and the descriptive EXIF tags in any EXIF directory.
bool isDescriptive(const QString& key)
{
    static const QSet<QString> exifNames{"imagedescription", "artist", "copyright", "usercomment", "xptitle",
                                         "xpcomment", "xpauthor", "xpkeywords", "xpsubject", "rating",
                                         "ratingpercent", "documentname", "pagename", "ownername"};
    const QString group = key.section(':', 0, 0).toLower();
    const QString name = key.section(':', 1).toLower();
    if (group == "iptc" || group == "photoshop")
        return true;
    if (group.startsWith("xmp"))
        return group != "xmp-x";
    if (group == "ifd0" || group == "ifd1" || group == "exififd" || group.startsWith("subifd"))
        return exifNames.contains(name);
    if (group == "png")
        return QSet<QString>{"title", "author", "description", "copyright", "comment"}.contains(name);
    return key == "File:Comment";
}

// Where the template's two fields land, and what they say there.
const QMap<QString, QString> templateTags{{"XMP-dc:Title", "\"Harbour\""},
                                          {"IPTC:ObjectName", "\"Harbour\""},
                                          {"XMP-dc:Creator", "\"Ann Example\""},
                                          {"IFD0:Artist", "\"Ann Example\""},
                                          {"IPTC:By-line", "\"Ann Example\""}};

// What ExifTool adds to any file it writes those tags into: the blocks' own version and writer,
// and the tags every EXIF block must have.
bool comesWithTheTemplate(const QString& key)
{
    static const QSet<QString> tags{"IPTC:ApplicationRecordVersion", "XMP-x:XMPToolkit", "File:ExifByteOrder",
                                    "IFD0:XResolution", "IFD0:YResolution", "IFD0:ResolutionUnit",
                                    "IFD0:YCbCrPositioning"};
    return templateTags.contains(key) || tags.contains(key);
}

quint32 bigEndian32(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

quint32 littleEndian32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// The compressed picture itself, as the file stores it, by container: a JPEG's scan from the first
// start-of-scan marker, a PNG's IDAT chunks, a WebP's image and alpha chunks, a HEIC's media data,
// a TIFF's strips.
QByteArray imageDataOf(const QString& path)
{
    const QByteArray bytes = readFile(path);
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray data;
    if (suffix == "jpg") {
        const qsizetype scan = bytes.indexOf(QByteArray("\xFF\xDA", 2));
        return scan < 0 ? QByteArray() : bytes.mid(scan);
    }
    if (suffix == "png") {
        for (qsizetype at = 8; at + 8 <= bytes.size();) {
            const quint32 length = bigEndian32(bytes, at);
            if (bytes.mid(at + 4, 4) == "IDAT")
                data += bytes.mid(at + 8, length);
            at += 12 + qsizetype(length);
        }
        return data;
    }
    if (suffix == "webp") {
        for (qsizetype at = 12; at + 8 <= bytes.size();) {
            const QByteArray type = bytes.mid(at, 4);
            const quint32 length = littleEndian32(bytes, at + 4);
            if (type == "VP8 " || type == "VP8L" || type == "ALPH")
                data += type + bytes.mid(at + 8, length);
            at += 8 + qsizetype(length) + (length & 1);
        }
        return data;
    }
    if (suffix == "heic") {
        for (qsizetype at = 0; at + 8 <= bytes.size();) {
            const quint32 length = bigEndian32(bytes, at);
            if (bytes.mid(at + 4, 4) == "mdat")
                data += bytes.mid(at + 8, length - 8);
            if (length < 8)
                break;
            at += length;
        }
        return data;
    }
    // TIFF: the strips where the first directory says they are.
    const QStringList offsets = exifToolTag(path, "IFD0:StripOffsets").split(' ', Qt::SkipEmptyParts);
    const QStringList counts = exifToolTag(path, "IFD0:StripByteCounts").split(' ', Qt::SkipEmptyParts);
    for (qsizetype strip = 0; strip < offsets.size() && strip < counts.size(); ++strip)
        data += bytes.mid(offsets[strip].toLongLong(), counts[strip].toLongLong());
    return data;
}

// The small pictures the camera stored beside the photo (their offsets may move).
QByteArray previewsOf(const QString& path)
{
    return runExifTool({"-b", "-ThumbnailImage", "-PreviewImage", path}).standardOutput.toLatin1();
}

} // namespace

class DescriptiveReplacementTest : public QObject {
    Q_OBJECT

    TestPlatform test;
    std::unique_ptr<ExifToolService> service;

private slots:
    void init() { service = std::make_unique<ExifToolService>(MetadataTagMapper(), test.platform()); }

    void keepsCameraDataExactly_data()
    {
        QTest::addColumn<QString>("fixture");
        // Tags written into the copy first ("-TAG=VALUE"), to reach places the fixture leaves empty.
        QTest::addColumn<QStringList>("prepare");
        // A maker-note group whose tags must all come back; empty when the file has none.
        QTest::addColumn<QString>("makerNotes");
        // The tags a camera writes that the file must still hold afterwards.
        QTest::addColumn<QStringList>("cameraTags");
        // An EXIF block left with nothing but its layout (resolution, byte order) goes as a whole.
        QTest::addColumn<bool>("bareExifMayGo");

        const QStringList canon{"IFD0:Make", "IFD0:Model", "ExifIFD:DateTimeOriginal", "ExifIFD:ExposureTime",
                                "ExifIFD:FNumber", "ExifIFD:FocalLength", "IFD0:Orientation"};
        QTest::newRow("Canon JPEG, maker notes and thumbnail") << "Canon.jpg" << QStringList{} << "Canon" << canon
                                                               << false;
        QTest::newRow("Nikon JPEG, descriptions in the thumbnail's directory too")
            << "Nikon.jpg"
            << QStringList{"-IFD1:ImageDescription=thumb", "-IFD1:Artist=thumb", "-ExifIFD:OwnerName=Owner",
                           "-IFD0:XPKeywords=a;b", "-IFD0:Rating=4", "-ExifIFD:SubSecTimeOriginal=42",
                           "-ExifIFD:OffsetTimeOriginal=+02:00"}
            << "Nikon"
            << QStringList{"IFD0:Make", "IFD0:Model", "ExifIFD:ISO", "ExifIFD:SubSecTimeOriginal",
                           "ExifIFD:OffsetTimeOriginal"}
            << false;
        QTest::newRow("Pentax JPEG") << "Pentax.jpg" << QStringList{} << "Pentax"
                                     << QStringList{"IFD0:Make", "IFD0:Model"} << false;
        QTest::newRow("Kodak JPEG with FlashPix") << "Kodak.jpg" << QStringList{} << "Kodak"
                                                  << QStringList{"IFD0:Make", "IFD0:Model"} << false;
        QTest::newRow("Olympus JPEG") << "Olympus.jpg" << QStringList{} << "Olympus"
                                      << QStringList{"IFD0:Make", "IFD0:Model"} << false;
        QTest::newRow("GPS JPEG with IPTC")
            << "GPS.jpg" << QStringList{} << ""
            << QStringList{"IFD0:Make", "IFD0:Model", "GPS:GPSLatitude", "GPS:GPSLongitude"} << false;
        QTest::newRow("JPEG with XMP, IPTC, Photoshop and a comment")
            << "IPTC.jpg"
            << QStringList{"-XMP-exif:ExposureTime=1/250", "-XMP-dc:Title=old", "-Comment=a JPEG comment",
                           "-EXIF:Make=Cam", "-EXIF:ExposureTime=1/60"}
            << "" << QStringList{"IFD0:Make", "ExifIFD:ExposureTime"} << false;
        QTest::newRow("JPEG with extended XMP") << "ExtendedXMP.jpg" << QStringList{} << "" << QStringList{} << false;
        QTest::newRow("MWG JPEG") << "MWG.jpg" << QStringList{} << "" << QStringList{} << false;
        QTest::newRow("TIFF") << "ExifTool.tif" << QStringList{"-IFD0:Make=Scanner", "-IFD0:Copyright=gone"} << ""
                              << QStringList{"IFD0:Make"} << false;
        QTest::newRow("PNG with text")
            << "PNG.png" << QStringList{"-PNG:Title=gone", "-PNG:Author=gone", "-EXIF:Make=Cam", "-EXIF:Artist=gone"}
            << "" << QStringList{"IFD0:Make"} << false;
        QTest::newRow("WebP") << "RIFF.webp" << QStringList{} << "" << QStringList{} << true;
        QTest::newRow("WebP with a camera") << "RIFF.webp" << QStringList{"-EXIF:Make=Cam", "-EXIF:Model=M1"} << ""
                                            << QStringList{"IFD0:Make", "IFD0:Model"} << false;
        QTest::newRow("HEIC") << "QuickTime.heic" << QStringList{} << "" << QStringList{} << false;
    }

    void keepsCameraDataExactly()
    {
        REQUIRE_FIXTURES();
        QFETCH(QString, fixture);
        QFETCH(QStringList, prepare);
        QFETCH(QString, makerNotes);
        QFETCH(QStringList, cameraTags);
        QFETCH(bool, bareExifMayGo);
        const QString photo = copyFixture(fixture, test.root.path() + "/" + QTest::currentDataTag());
        if (!prepare.isEmpty()) {
            const ProcessResult prepared = runExifTool(QStringList{"-overwrite_original"} + prepare + QStringList{photo});
            QVERIFY2(prepared.exitCode == 0, qPrintable(prepared.standardError));
        }
        const QMap<QString, QString> before = tagsOf(photo);
        const QByteArray imageBefore = imageDataOf(photo);
        const QByteArray previewsBefore = previewsOf(photo);
        QVERIFY(!imageBefore.isEmpty());
        for (const QString& tag : cameraTags)
            QVERIFY2(before.contains(tag), qPrintable(tag));

        TextMap fields;
        fields["XMP.Title"] = "Harbour";
        fields["XMP.Creator"] = "Ann Example";
        const MetadataWriteResult result =
            awaitTask(service->writeMetadata(photo, MetadataMergeStrategy::replaceDescriptive, fields));
        QVERIFY2(result.errors.isEmpty(), qPrintable(errorMessages(result.errors).join('\n')));
        QVERIFY(result.writtenTagCount >= 2);

        const QMap<QString, QString> after = tagsOf(photo);
        const bool exifGone = std::none_of(after.keyBegin(), after.keyEnd(),
                                           [](const QString& key) { return key.startsWith("IFD0:"); });
        QStringList problems;
        for (auto kept = before.cbegin(); kept != before.cend(); ++kept) {
            const QString& key = kept.key();
            if (isDescriptive(key) || isLayout(key) || templateTags.contains(key) || key == "XMP-x:XMPToolkit")
                continue;
            if (bareExifMayGo && exifGone && (key.startsWith("IFD0:") || key == "File:ExifByteOrder"))
                continue;
            if (after.value(key) != kept.value())
                problems << key + ": " + kept.value().left(80) + " -> " + after.value(key, "(gone)").left(80);
        }
        for (auto left = after.cbegin(); left != after.cend(); ++left) {
            if (comesWithTheTemplate(left.key()))
                continue;
            if (isDescriptive(left.key()))
                problems << left.key() + " is left: " + left.value().left(80);
            else if (!before.contains(left.key()) && !isLayout(left.key()))
                problems << left.key() + " is new: " + left.value().left(80);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

        for (const QString& tag : cameraTags)
            QVERIFY2(after.contains(tag), qPrintable(tag));
        if (!makerNotes.isEmpty()) {
            const auto inMakerNotes = [&](const QMap<QString, QString>& tags) {
                return std::count_if(tags.keyBegin(), tags.keyEnd(),
                                     [&](const QString& key) { return key.startsWith(makerNotes + ":"); });
            };
            QVERIFY(inMakerNotes(before) > 5);
            QCOMPARE(inMakerNotes(after), inMakerNotes(before));
        }
        if (QFileInfo(photo).suffix() == "heic") {
            // ExifTool puts a new EXIF item into the media data beside the picture's.
            QVERIFY(imageDataOf(photo).contains(imageBefore));
        } else {
            QCOMPARE(imageDataOf(photo), imageBefore);
        }
        QCOMPARE(previewsOf(photo), previewsBefore);
        QCOMPARE(after.value("XMP-dc:Title"), QStringLiteral("\"Harbour\""));
        QCOMPARE(after.value("XMP-dc:Creator"), QStringLiteral("\"Ann Example\""));
    }

    // Anything descriptive that survives the clearing (here also a photo's XMP copy of camera data,
    // which stays in EXIF) stops the photo before the template is written.
    void leftoverDescriptionFailsTheWrite()
    {
        // This ExifTool "clears" without changing anything; the verification reads the title back.
        TestPlatform fake;
        writeFakeExifTool(fake.directories->executableDir(), "exiftool",
                          "case \"$1\" in\n"
                          "  -ver) echo 12.57 ;;\n"
                          R"(  -j) echo '[{"IFD0:Make":"Cam","XMP-exif:FNumber":4,"XMP-dc:Title":"old","IPTC:Keywords":"k"}]' ;;)"
                          "\n"
                          "  *) echo \"$1\" >> \"$(dirname \"$0\")/runs.txt\" ;;\n"
                          "esac");
        ExifToolService fakeService(MetadataTagMapper(), fake.platform());
        const QString photo = writePhoto(fake.root.path() + "/photos", "a.jpg");
        TextMap fields;
        fields["XMP.Title"] = "New";
        const MetadataWriteResult result =
            awaitTask(fakeService.writeMetadata(photo, MetadataMergeStrategy::replaceDescriptive, fields));
        QCOMPARE(result.writtenTagCount, 0);
        QCOMPARE(errorMessages(result.errors), QStringList{"Metadata clear verification failed for " + photo +
                                            ". Still present: XMP-exif:FNumber (3 tag(s) remain)."});
        // Only the clearing ran: nothing of the template was written.
        QCOMPARE(readFile(fake.directories->executableDir() + "/runs.txt"), QByteArray("-overwrite_original_in_place\n"));
    }
};

QUILLMAR_TEST(DescriptiveReplacementTest);
#include "descriptive_replacement_test.moc"
