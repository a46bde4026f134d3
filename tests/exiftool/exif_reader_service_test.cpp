/*
 * Checks how a photo's metadata becomes a text map and then a short summary, with ExifTool
 * working, misbehaving or absent. The reading tests build a Reader, whose kind decides which
 * ExifTool the service can find; when that one gives nothing usable, a built-in fallback reads the
 * file. The keys tell which way was taken: ExifTool gives IFD0:Make where the fallback gives Image
 * Make. The summary draws on the fallback's keys alone, plus a count of entries. Photos are
 * prepared with the separate runExifTool helper, so they carry tags even when the Reader has no
 * ExifTool.
 */
#include "services/exif_reader_service.h"
#include "services/exiftool_service.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "support/text_maps.h"
#include "utils/errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace testing_support;

namespace {

// Entries go in one by one in the order given; if a key is repeated, its last value wins.
TextMap mapOf(const TextEntries& entries)
{
    TextMap map;
    for (const auto& [key, value] : entries)
        map[key] = value;
    return map;
}

// How the ExifTool in a test behaves.
enum class ExifToolKind { Real, PrintsEmptyList, ExitsNonZero, PrintsGarbage, Missing };

// An ExifTool service and the reader on top of it, in one test folder.
struct Reader {
    // The platform values, and with them any fake script on disk, are in place before the service
    // is built, so the service cannot see a half-prepared folder.
    explicit Reader(ExifToolKind kind)
    {
        Platform platform = test.platform();
        platform.values = valuesFor(kind);
        exifTool = std::make_unique<ExifToolService>(MetadataTagMapper(), platform);
        reader = std::make_unique<ExifReaderService>(*exifTool);
    }

    // Real takes the Linux values unchanged. The other kinds take the Windows values, under which
    // a script named exiftool.exe beside the program can play the part of ExifTool.
    PlatformValues valuesFor(ExifToolKind kind)
    {
        if (kind == ExifToolKind::Real)
            return linuxPlatformValues();
        PlatformValues values = windowsPlatformValues();
        // This replaces the system search with a script that always fails, so an ExifTool
        // installed on the test machine cannot stand in for the fake or the missing one.
        values.systemSearchCommand = writeScript(test.root.path(), "where", "exit 1");
        QString body;
        switch (kind) {
        case ExifToolKind::PrintsEmptyList:
            body = "echo '[]'";
            break;
        case ExifToolKind::ExitsNonZero:
            body = "echo 'Error: broken' >&2; exit 2";
            break;
        case ExifToolKind::PrintsGarbage:
            body = "echo 'this is not JSON'";
            break;
        default:
            return values; // nothing beside the program, no system search, no bundle
        }
        // The fake answers -ver properly, so it passes for a working ExifTool when asked its
        // version; only other calls run the misbehaving body. That way the read itself fails, not
        // the search for the program.
        writeFakeExifTool(test.directories->executableDir(), "exiftool.exe",
                    "if [ \"$1\" = \"-ver\" ]; then echo 1.0; exit 0; fi\n" + body);
        return values;
    }

    // Waits for the read to finish. A failed read comes out of here as an exception, which the
    // tests of damaged files rely on.
    TextMap read(const QString& path) { return awaitTask(reader->readAllMetadata(path)); }
    QString folder() const { return test.root.path(); }

    // Members are destroyed in reverse order: the reader goes first, then the service it was built
    // on, and the test folder last. Keep this order when adding members.
    TestPlatform test;
    std::unique_ptr<ExifToolService> exifTool;
    std::unique_ptr<ExifReaderService> reader;
};

// Reads a big-endian number, as HEIC boxes store them: the bytes 01 02 give 258. The cast to
// quint8 keeps bytes from 0x80 up from turning negative and spoiling the higher bits. The caller
// must make sure that all the bytes lie inside the array.
quint32 readUint(const QByteArray& bytes, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

// The reverse of readUint: it fills from the last byte backwards, so 258 in two bytes becomes 01
// 02. Bits that do not fit the size are dropped.
QByteArray uintBytes(quint32 value, int size)
{
    QByteArray bytes(size, '\0');
    for (int i = size - 1; i >= 0; --i, value >>= 8)
        bytes[i] = char(value & 0xff);
    return bytes;
}

// The HEIC fixture (and ExifTool's copy of it) stores its item list as version 2 and its item
// locations with base offsets, two layouts Exiv2 0.27 misreads. Phones write version 0 lists and
// plain extent offsets; this rewrites the file into that common layout, keeping every item.
QByteArray withCommonHeicLayout(QByteArray file)
{
    // A box starts with its 32-bit size, followed by its four-letter type, so the box begins four
    // bytes before the name found.
    const qsizetype iinf = file.indexOf("iinf") - 4;
    const qsizetype iloc = file.indexOf("iloc") - 4;
    const qsizetype meta = file.indexOf("meta") - 4;
    const quint32 iinfSize = readUint(file, iinf, 4);
    const quint32 ilocSize = readUint(file, iloc, 4);
    // These bytes are the two version numbers and the field sizes: 0x44 means 4-byte offsets and
    // lengths, 0x40 a 4-byte base offset. Every fixed position used below depends on exactly this
    // layout.
    if (iinf < 0 || iloc < 0 || file[iinf + 8] != 2 || file[iloc + 8] != 0 ||
        quint8(file[iloc + 12]) != 0x44 || quint8(file[iloc + 13]) != 0x40)
        qFatal("the HEIC fixture no longer has the layout this test rewrites");

    // Item list: version 0 with a 16-bit count.
    QByteArray newIinf =
        file.mid(iinf, 8) + uintBytes(0, 4) + file.mid(iinf + 14, 2) + file.mid(iinf + 16, iinfSize - 16);
    // Item locations: no base offset; extents hold absolute offsets.
    struct Extent {
        // Already the base plus the extent's own offset, counted from the start of the file as it
        // was before the rewrite.
        quint32 offset;
        QByteArray length;
    };
    struct Item {
        // The item's number and data reference, two bytes each, are copied as they are because
        // their layout does not change.
        QByteArray idAndReference;
        QList<Extent> extents;
    };
    QList<Item> items;
    const quint32 count = readUint(file, iloc + 14, 2);
    // The entries start after 16 bytes: 8 of box header, 4 of version and flags, 2 of field sizes
    // and 2 of item count.
    qsizetype at = iloc + 16;
    for (quint32 n = 0; n < count; ++n) {
        Item item{file.mid(at, 4), {}};
        const quint32 base = readUint(file, at + 4, 4);
        const quint32 extents = readUint(file, at + 8, 2);
        // An old entry has 10 fixed bytes (4 for number and reference, 4 for the base, 2 for the
        // extent count), then 8 bytes per extent.
        at += 10;
        // The base is folded into each extent, since the new layout has no place for it: base 1000
        // and offset 20 become 1020.
        for (quint32 e = 0; e < extents; ++e, at += 8)
            item.extents << Extent{base + readUint(file, at, 4), file.mid(at + 4, 4)};
        items << item;
    }
    // The new size is worked out before the box is written, because the offsets inside the box
    // depend on how much the file shrinks. An item now takes 6 fixed bytes, having lost its 4-byte
    // base.
    const qsizetype newIlocSize = 16 + count * 6 + [&] {
        qsizetype extents = 0;
        for (const Item& item : items)
            extents += item.extents.size();
        return extents * 8;
    }();
    // The item list loses 2 bytes, as its count goes from 32 to 16 bits, and the locations lose 4
    // per item. With 5 items that makes 2 + 20 = 22 bytes.
    const quint32 removed = (iinfSize - newIinf.size()) + (ilocSize - newIlocSize);
    // The second byte, 0x00, says that there is no base offset. The length 2 is given explicitly
    // because a zero byte would otherwise end the string.
    QByteArray newIloc = file.mid(iloc, 12) + QByteArray("\x44\x00", 2) + uintBytes(count, 2);
    for (const Item& item : items) {
        newIloc += item.idAndReference + uintBytes(item.extents.size(), 2);
        // The picture data moves forward by the bytes taken out before it, so each offset drops by
        // the same amount; otherwise the items would point past their data.
        for (const Extent& extent : item.extents)
            newIloc += uintBytes(extent.offset - removed, 4) + extent.length; // data follows meta
    }
    // Both boxes were begun with their old size copied in front; the true size is filled in now
    // that they are complete.
    newIinf.replace(0, 4, uintBytes(newIinf.size(), 4));
    newIloc.replace(0, 4, uintBytes(newIloc.size(), 4));

    // The later box first, so that the earlier one's position stays valid.
    if (iloc > iinf) {
        file.replace(iloc, ilocSize, newIloc);
        file.replace(iinf, iinfSize, newIinf);
    } else {
        file.replace(iinf, iinfSize, newIinf);
        file.replace(iloc, ilocSize, newIloc);
    }
    // The meta box encloses both rewritten boxes, so its size shrinks by the same total. Its own
    // start comes before them and has not moved.
    file.replace(meta, 4, uintBytes(readUint(file, meta, 4) - removed, 4));
    return file;
}

// A JPEG carrying the EXIF tags the summary is built from.
QString writeJpegWithExif(const QString& folder)
{
    const QString photo = writePhoto(folder, "exif.jpg");
    // EXIF stores coordinates without a sign, so the N and E references are written along with the
    // numbers.
    const ProcessResult written =
        runExifTool({"-overwrite_original", "-EXIF:Make=Quillmar Camera", "-EXIF:Model=QM-1",
                     "-EXIF:DateTimeOriginal=2024:05:06 07:08:09", "-EXIF:Artist=Ada Example",
                     "-EXIF:ImageDescription=Harbour at dawn", "-EXIF:GPSLatitude=48.5",
                     "-EXIF:GPSLatitudeRef=N", "-EXIF:GPSLongitude=9.25", "-EXIF:GPSLongitudeRef=E", photo});
    if (written.exitCode != 0)
        qFatal("exiftool could not prepare %s", qPrintable(photo));
    return photo;
}

// The value of a key, or a text that shows the key was missing (so a comparison fails readably).
QString valueAt(const TextMap& map, const QString& key)
{
    const auto found = map.find(key);
    return found == map.end() ? "<no " + key + ">" : found->second;
}

} // namespace

// Lets the enum travel in a QVariant, which is how QTest hands a data column to the test. It has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(ExifToolKind)

class ExifReaderServiceTest : public QObject {
    Q_OBJECT

private slots:
    // Every RAW fixture reads through ExifTool (alone and with others in one command); a RAW
    // with a sidecar shows the sidecar's XMP over its own, each such key naming the sidecar.
    void rawFilesReadWithTheirSidecars()
    {
        REQUIRE_RAW_FIXTURES();
        Reader r(ExifToolKind::Real);
        QTemporaryDir dir;
        QStringList paths;
        // The order matters: later checks take index 0 as the CR2, 3 as the DNG and 4 as the Nikon
        // file.
        for (const char* name : {"CanonRaw.cr2", "CanonRaw.cr3", "CanonRaw.crw", "DNG.dng", "Nikon.nef"})
            paths << copyRawFixture(name, dir.path());
        // The two sidecars cover both ways of naming them: CanonRaw.xmp replaces the photo's
        // extension, Nikon.nef.xmp adds to the full name.
        copyRawFixture("XMP.xmp", dir.path(), "CanonRaw.xmp");
        copyRawFixture("XMP5.xmp", dir.path(), "Nikon.nef.xmp");
        const QList<MetadataReadOutcome> together = awaitTask(r.reader->readAllMetadataOfEach(paths));
        QCOMPARE(together.size(), paths.size());
        for (qsizetype i = 0; i < paths.size(); ++i) {
            QVERIFY2(!together[i].failure, qPrintable(paths[i]));
            const TextMap alone = awaitTask(r.reader->readAllMetadata(paths[i]));

            // The same checks run on the single read and on the shared one, so a fault in either
            // shows up.
            for (const TextMap* map : {&alone, &together[i].metadata}) {
                bool hasMake = false;
                bool fromSidecar = false;
                for (const auto& [key, value] : *map) {
                    hasMake = hasMake || (key.endsWith(":Make") && !value.isEmpty());
                    fromSidecar = fromSidecar || key.contains(".xmp):");
                }
                QVERIFY2(hasMake, qPrintable(paths[i]));
                // CanonRaw.xmp is the NAME.xmp of all three Canon RAWs of that name.
                QVERIFY2(fromSidecar == (i != 3), qPrintable(paths[i]));
            }
        }
        const TextMap& canon = together[0].metadata;
        // The expected value is read straight from the sidecar file, so the test does not depend
        // on what the fixture holds.
        QCOMPARE(canon.at("XMP-exif (CanonRaw.xmp):DateTimeOriginal"), exifToolTag(dir.filePath("CanonRaw.xmp"), "XMP-exif:DateTimeOriginal"));
        // The key without the sidecar's name must be gone, or the RAW's own date would stand
        // beside the one that replaces it.
        QVERIFY(!canon.contains("XMP-exif:DateTimeOriginal"));
        // If a file type is listed at all, it must be the RAW's and not that of the sidecar.
        QVERIFY(!canon.contains("File:FileType") || canon.at("File:FileType") == QStringLiteral("CR2"));
        bool fromNikonSidecar = false;
        for (const auto& [key, value] : together[4].metadata)
            fromNikonSidecar = fromNikonSidecar || key.contains(" (Nikon.nef.xmp):");
        QVERIFY(fromNikonSidecar);
        // The DNG has no sidecar: its keys are ExifTool's own.
        for (const auto& [key, value] : together[3].metadata)
            QVERIFY2(!key.contains(".xmp)"), qPrintable(key));
    }

    void missingFileIsReportedWithoutRunningAnything_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::newRow("no such file") << "gone.jpg";
        QTest::newRow("a folder") << "folder.jpg";
    }

    void missingFileIsReportedWithoutRunningAnything()
    {
        QFETCH(QString, relativePath);
        Reader reader(ExifToolKind::Missing);
        // The folder is made for both rows. It has a photo's name and does exist, yet it must be
        // reported just like a missing file.
        QDir(reader.folder()).mkdir("folder.jpg");
        const TextMap metadata = reader.read(reader.folder() + "/" + relativePath);
        QCOMPARE(entriesOf(metadata), (TextEntries{{"Status", "File not found"}}));
        // The Status entry counts like a tag, hence one found.
        QCOMPARE(entriesOf(ExifReaderService::buildSummary(metadata)), (TextEntries{{"Tags", "1 found"}}));
    }

    void exifToolResultIsUsedWhenItHasTags()
    {
        Reader reader(ExifToolKind::Real);
        const QString photo = writeJpegWithExif(reader.folder());
        const TextMap metadata = reader.read(photo);
        QCOMPARE(valueAt(metadata, "IFD0:Make"), QStringLiteral("Quillmar Camera"));
        QCOMPARE(valueAt(metadata, "ExifIFD:DateTimeOriginal"), QStringLiteral("2024:05:06 07:08:09"));
        // A key in the fallback's style would mean that the two readers' results had been mixed.
        QVERIFY(!metadata.contains("Image Make"));
        // Group-and-colon keys never match the summary's sources: only the count remains.
        QCOMPARE(entriesOf(ExifReaderService::buildSummary(metadata)),
                 (TextEntries{{"Tags", QString::number(metadata.size()) + " found"}}));
    }

    // Photos read together give what each read alone gives: the fixtures, a damaged photo among
    // them, a file that is no photo and a missing one.
    void readingTogetherGivesWhatEachReadGives()
    {
        REQUIRE_FIXTURES();
        Reader reader(ExifToolKind::Real);
        QStringList paths;
        const QStringList fixtures = QDir(fixturesDir()).entryList(QDir::Files, QDir::Name);
        for (const QString& name : fixtures) {
            const QString copy = reader.folder() + "/" + name;
            QVERIFY(QFile::copy(fixturesDir() + "/" + name, copy));
            paths << copy;
            // True only once, as three more paths are added here and take the indexes 3, 4 and 5.
            // The odd files thus sit in the middle, with good photos read before and after them.
            if (paths.size() == 3) {
                paths << reader.folder() + "/damaged.tif" << reader.folder() + "/plain.jpg"
                      << reader.folder() + "/gone.jpg";
                // A little-endian TIFF header that places its first directory at 0x0fffffff, about
                // 268 million bytes in, while the file has only 72. The explicit length keeps the
                // zero byte.
                writeFile(paths[3], QByteArray("II*\0", 4) + QByteArray("\xff\xff\xff\x0f", 4) + QByteArray(64, 'x'));
                writeFile(paths[4], "not really a photo");
            }
        }
        // With at least four fixtures, one or more photos follow the odd files, which shows that
        // reading goes on after a failure.
        QVERIFY(fixtures.size() >= 4);

        const QList<MetadataReadOutcome> together = awaitTask(reader.reader->readAllMetadataOfEach(paths));
        QCOMPARE(together.size(), paths.size());
        // The clock, the time taken and the file's access time change between reads: left out.
        // Derived (Composite) tags follow the ExifTool modules a session has loaded so far, so
        // only their set is compared, not their order.
        const auto comparable = [](const TextMap& metadata) {
            TextEntries entries = entriesOf(metadata);
            entries.removeIf([](const auto& entry) {
                return entry.first == "System:FileAccessDate" || entry.first == "ExifTool:Now" ||
                       entry.first == "ExifTool:NewGUID" || entry.first == "ExifTool:ProcessingTime";
            });
            TextEntries composite;
            for (const auto& entry : entries) {
                if (entry.first.startsWith("Composite:"))
                    composite << entry;
            }
            entries.removeIf([](const auto& entry) { return entry.first.startsWith("Composite:"); });
            std::sort(composite.begin(), composite.end());
            // The derived tags go to the end in sorted order, so two reads listing them
            // differently still compare equal, while all other tags must match in order too.
            return entries + composite;
        };
        for (qsizetype i = 0; i < paths.size(); ++i) {
            // Stays empty when the single read throws. The shared read must then report a failure
            // for that same photo and for no other.
            std::optional<TextMap> alone;
            try {
                alone = reader.read(paths[i]);
            } catch (const std::exception&) {
            }
            QVERIFY2(bool(together[i].failure) == !alone, qPrintable(paths[i]));
            if (alone)
                QCOMPARE(comparable(together[i].metadata), comparable(*alone));
        }
        // Index 5 is the missing file: it gives a status entry rather than a failure, also when
        // read with others.
        QCOMPARE(entriesOf(together[5].metadata), (TextEntries{{"Status", "File not found"}}));
        QVERIFY(!together[0].metadata.empty());
    }

    void failingExifToolFallsBackToExifReader_data()
    {
        // The first three kinds find an ExifTool that gives nothing usable, the last finds none.
        // All four must lead to the same result.
        QTest::addColumn<ExifToolKind>("kind");
        QTest::newRow("empty JSON list") << ExifToolKind::PrintsEmptyList;
        QTest::newRow("non-zero exit code") << ExifToolKind::ExitsNonZero;
        QTest::newRow("output not JSON") << ExifToolKind::PrintsGarbage;
        QTest::newRow("no ExifTool at all") << ExifToolKind::Missing;
    }

    void failingExifToolFallsBackToExifReader()
    {
        QFETCH(ExifToolKind, kind);
        Reader reader(kind);
        const QString photo = writeJpegWithExif(reader.folder());
        const TextMap metadata = reader.read(photo);
        QCOMPARE(valueAt(metadata, "Image Make"), QStringLiteral("Quillmar Camera"));
        QCOMPARE(valueAt(metadata, "Image Model"), QStringLiteral("QM-1"));
        QCOMPARE(valueAt(metadata, "EXIF DateTimeOriginal"), QStringLiteral("2024:05:06 07:08:09"));
        QVERIFY(metadata.contains("GPS GPSLatitude"));
        QVERIFY(metadata.contains("GPS GPSLongitude"));
        for (const auto& [key, value] : metadata) {
            // Takes the word before the first space, so GPS GPSLatitude gives GPS. An ExifTool key
            // such as IFD0:Make has no space, stays whole and fails the check.
            const QString directory = key.section(' ', 0, 0);
            QVERIFY2(QStringList({"Image", "EXIF", "GPS", "Thumbnail", "MakerNote"}).contains(directory),
                     qPrintable(key));
        }

        const TextMap summary = ExifReaderService::buildSummary(metadata);
        QCOMPARE(valueAt(summary, "Title"), QStringLiteral("Harbour at dawn"));
        QCOMPARE(valueAt(summary, "Date"), QStringLiteral("2024:05:06 07:08:09"));
        QCOMPARE(valueAt(summary, "Author"), QStringLiteral("Ada Example"));
        // The summary joins the two coordinates exactly as the fallback words them, so the
        // expected text is built from the same map.
        QCOMPARE(valueAt(summary, "GPS"),
                 valueAt(metadata, "GPS GPSLatitude") + " / " + valueAt(metadata, "GPS GPSLongitude"));
        QCOMPARE(valueAt(summary, "Tags"), QString::number(metadata.size()) + " found");
        // Five entries for more tags than that: apart from the count, only the chosen sources
        // appear, with Title first and Tags last.
        QCOMPARE(entriesOf(summary).size(), 5);
        QCOMPARE(entriesOf(summary).first().first, QStringLiteral("Title"));
        QCOMPARE(entriesOf(summary).last().first, QStringLiteral("Tags"));
    }

    void fallbackReadsEveryFormat_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("WebP") << "RIFF.webp"
                              << "Image Artist"
                              << "me";
        QTest::newRow("TIFF") << "ExifTool.tif"
                              << "Image ImageDescription"
                              << "The picture caption";
        QTest::newRow("JPEG with maker notes") << "Canon.jpg"
                                               << "Image Make"
                                               << "Canon";
        QTest::newRow("JPEG with GPS") << "GPS.jpg"
                                       << "Image Artist"
                                       << "Ian Britton";
    }

    void fallbackReadsEveryFormat()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, key);
        QFETCH(QString, value);
        REQUIRE_FIXTURES();
        Reader reader(ExifToolKind::Missing);
        const QString photo = copyFixture(fileName, reader.folder());
        const TextMap metadata = reader.read(photo);
        QCOMPARE(valueAt(metadata, key), value);
        // Maker notes and coordinates are checked only for the fixtures chosen for them; the other
        // rows stop at the single value above.
        if (fileName == "Canon.jpg")
            QVERIFY(std::any_of(metadata.begin(), metadata.end(),
                                [](const auto& entry) { return entry.first.startsWith("MakerNote "); }));
        if (fileName == "GPS.jpg")
            QVERIFY(ExifReaderService::buildSummary(metadata).contains("GPS"));
    }

    // A photo without EXIF is no failure: the result is an empty map and a summary that holds only
    // the count.
    void heicWithoutExifReadsAsEmpty()
    {
        REQUIRE_FIXTURES();
        Reader reader(ExifToolKind::Missing);
        const TextMap metadata = reader.read(copyFixture("QuickTime.heic", reader.folder()));
        QCOMPARE(entriesOf(metadata), TextEntries{});
        QCOMPARE(entriesOf(ExifReaderService::buildSummary(metadata)), (TextEntries{{"Tags", "0 found"}}));
    }

    void heicExifReadsThroughFallback()
    {
        REQUIRE_FIXTURES();
        Reader reader(ExifToolKind::Missing);
        const QString photo = copyFixture("QuickTime.heic", reader.folder());
        // ExifTool has to add the tags before the layout is rewritten, because the file it writes
        // still has the layout the fallback misreads.
        QCOMPARE(runExifTool({"-overwrite_original", "-EXIF:Make=Quillmar Camera",
                              "-EXIF:DateTimeOriginal=2024:05:06 07:08:09", photo})
                     .exitCode,
                 0);
        writeFile(photo, withCommonHeicLayout(readFile(photo)));
        // Still a sound HEIC for ExifTool.
        QCOMPARE(exifToolTag(photo, "EXIF:Make"), QStringLiteral("Quillmar Camera"));
        const TextMap metadata = reader.read(photo);
        QCOMPARE(valueAt(metadata, "Image Make"), QStringLiteral("Quillmar Camera"));
        QCOMPARE(valueAt(metadata, "EXIF DateTimeOriginal"), QStringLiteral("2024:05:06 07:08:09"));
    }

    void fallbackWithoutMetadataGivesEmptyMap_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes"); // empty: a generated picture
        QTest::newRow("plain PNG") << "plain.png" << QByteArray();
        QTest::newRow("plain JPEG") << "plain.jpg" << QByteArray();
        QTest::newRow("text named like a photo") << "notes.jpg" << QByteArray("just some notes\n");
        QTest::newRow("empty file") << "empty.webp" << QByteArray("");
    }

    void fallbackWithoutMetadataGivesEmptyMap()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        Reader reader(ExifToolKind::Missing);
        QString path = reader.folder() + "/" + fileName;
        // Only a null array asks for a generated picture. The empty file's array is empty but not
        // null, so it is written as it is and gives a file of no length.
        if (bytes.isNull())
            path = writePhoto(reader.folder(), fileName);
        else
            writeFile(path, bytes);
        const TextMap metadata = reader.read(path);
        QCOMPARE(entriesOf(metadata), TextEntries{});
        QCOMPARE(entriesOf(ExifReaderService::buildSummary(metadata)), (TextEntries{{"Tags", "0 found"}}));
    }

    void damagedDataFailsTheFallback()
    {
        Reader reader(ExifToolKind::Missing);
        const QString path = reader.folder() + "/damaged.tif";
        // A TIFF header whose first directory lies far beyond the end of the file.
        writeFile(path, QByteArray("II*\0", 4) + QByteArray("\xff\xff\xff\x0f", 4) + QByteArray(64, 'x'));
        // Unlike a text file named like a photo, which reads as empty, a file that starts as a
        // TIFF but cannot be followed must raise an error.
        QVERIFY_THROWS_EXCEPTION(PlatformError, reader.read(path));
    }

    // These rows need neither files nor an ExifTool, since the summary is worked out from the map
    // alone.
    void buildSummary_data()
    {
        QTest::addColumn<TextEntries>("metadata");
        QTest::addColumn<TextEntries>("expected");
        QTest::newRow("empty") << TextEntries{} << TextEntries{{"Tags", "0 found"}};
        // The entries are given out of order to show that the summary has an order of its own.
        // Tags counts the five entries put in, although two of them merge into one GPS line.
        QTest::newRow("all sources, any order") << TextEntries{{"GPS GPSLongitude", "9"},
                                                           {"Image Artist", "Ada"},
                                                           {"EXIF DateTimeOriginal", "2024"},
                                                           {"GPS GPSLatitude", "48"},
                                                           {"Image ImageDescription", "Harbour"}}
                                                << TextEntries{{"Title", "Harbour"},
                                                           {"Date", "2024"},
                                                           {"Author", "Ada"},
                                                           {"GPS", "48 / 9"},
                                                           {"Tags", "5 found"}};
        // A coordinate needs both halves. The lone latitude is left out of the summary but still
        // counted, hence two found.
        QTest::newRow("latitude alone gives no GPS")
            << TextEntries{{"GPS GPSLatitude", "48"}, {"EXIF DateTimeOriginal", "2024"}}
            << TextEntries{{"Date", "2024"}, {"Tags", "2 found"}};
        QTest::newRow("longitude alone gives no GPS")
            << TextEntries{{"GPS GPSLongitude", "9"}} << TextEntries{{"Tags", "1 found"}};
        // Near misses in letter case, spacing and key style must not become the author. They are
        // four different keys, so all of them are counted.
        QTest::newRow("keys match exactly") << TextEntries{{"image artist", "x"},
                                                       {"Image  Artist", "y"},
                                                       {"IFD0:Artist", "z"},
                                                       {"Image Artist ", "w"}}
                                            << TextEntries{{"Tags", "4 found"}};
        // What counts is that the key is there, not that it has a value, so an empty artist still
        // gives an Author line.
        QTest::newRow("empty values are kept")
            << TextEntries{{"Image Artist", ""}} << TextEntries{{"Author", ""}, {"Tags", "1 found"}};
    }

    void buildSummary()
    {
        QFETCH(TextEntries, metadata);
        QFETCH(TextEntries, expected);
        // Comparing the entries as a list checks their order as well as their values.
        QCOMPARE(entriesOf(ExifReaderService::buildSummary(mapOf(metadata))), expected);
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated .moc file has to be
// included after it.
QUILLMAR_TEST(ExifReaderServiceTest);
#include "exif_reader_service_test.moc"
