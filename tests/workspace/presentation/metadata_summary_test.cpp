/*
 * Checks which lines the metadata summary shows for a set of photo tags, and in what order. Each
 * data row holds its tags as text lines, toMap turns them back into a map, metadataSummaryLines
 * picks and words the values, and linesOf flattens the result into strings. Comparing whole string
 * lists means that a missing line, an extra line or a wrong order fails the row. The rows use tag
 * names from two sources, exiftool and an EXIF reader, since the summary has to understand both.
 */
#include "features/workspace/presentation/metadata_summary.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

// Tags as "key\tvalue" lines, so that a table column can hold them.
QStringList tags(const QList<std::pair<QString, QString>>& entries)
{
    QStringList lines;
    for (const auto& [key, value] : entries)
        lines << key + QLatin1Char('\t') + value;
    return lines;
}

TextMap toMap(const QStringList& lines)
{
    TextMap map;
    // The key ends at the first tab and the value is everything after it, so a value may itself
    // hold tabs. If two lines share a key, the later one wins.
    for (const QString& line : lines)
        map[line.section(QLatin1Char('\t'), 0, 0)] = line.section(QLatin1Char('\t'), 1);
    return map;
}

// "Label=value" per line, in the summary's order.
QStringList linesOf(const TextMap& metadata)
{
    QStringList lines;
    for (const MetadataSummaryLine& line : metadataSummaryLines(metadata))
        lines << line.label + QLatin1Char('=') + line.value;
    return lines;
}

} // namespace

class MetadataSummaryTest : public QObject {
    Q_OBJECT

private slots:
    void summaryLines_data()
    {
        QTest::addColumn<QStringList>("metadata");
        QTest::addColumn<QStringList>("expected");
        // A tag without a place in the summary gives an empty list, not a label with nothing
        // behind it.
        QTest::newRow("nothing known") << tags({{"File:FileSize", "12 kB"}}) << QStringList{};
        // The tags are listed roughly backwards, so the expected order can't come from the input.
        // The make is not repeated when the model already has it: "Canon" and "Canon EOS 5D" give
        // "Canon EOS 5D".
        QTest::newRow("exiftool keys, in the summary's order")
            << tags({{"XMP-dc:Subject", "harbour, dawn"},
                     {"Composite:GPSPosition", "59 deg 54' 40.00\" N, 10 deg 45' 8.00\" E"},
                     {"XMP-dc:Creator", "Ann Berg"},
                     {"XMP-dc:Title", "Harbour"},
                     {"Composite:ImageSize", "6000x4000"},
                     {"ExifIFD:FocalLength", "35.0 mm"},
                     {"ExifIFD:ISO", "200"},
                     {"ExifIFD:FNumber", "8.0"},
                     {"ExifIFD:ExposureTime", "1/250"},
                     {"ExifIFD:LensModel", "EF35mm f/2"},
                     {"IFD0:Model", "Canon EOS 5D"},
                     {"IFD0:Make", "Canon"},
                     {"ExifIFD:DateTimeOriginal", "2024:05:01 06:12:00"}})
            << QStringList{"Date taken=2024:05:01 06:12:00",
                           "Camera=Canon EOS 5D",
                           "Lens=EF35mm f/2",
                           "Exposure=1/250 s \u00B7 f/8.0 \u00B7 ISO 200 \u00B7 35.0 mm",
                           "Pixel size=6000 \u00D7 4000",
                           "Title=Harbour",
                           "Creator=Ann Berg",
                           "Keywords=harbour, dawn",
                           "GPS=59 deg 54' 40.00\" N, 10 deg 45' 8.00\" E"};
        // The f-number arrives here as "f/4" and must not become "f/f/4". The model shares just
        // the first word of "NIKON CORPORATION", and that is enough to leave the make out.
        QTest::newRow("exif reader keys when exiftool is missing")
            << tags({{"EXIF DateTimeOriginal", "2020:01:02 03:04:05"},
                     {"Image Make", "NIKON CORPORATION"},
                     {"Image Model", "NIKON D70"},
                     {"EXIF ExposureTime", "1/60"},
                     {"EXIF FNumber", "f/4"},
                     {"EXIF ISOSpeedRatings", "400"},
                     {"EXIF ExifImageWidth", "3008"},
                     {"EXIF ExifImageLength", "2000"},
                     {"Image Artist", "Per"}})
            << QStringList{"Date taken=2020:01:02 03:04:05", "Camera=NIKON D70", "Exposure=1/60 s \u00B7 f/4 \u00B7 ISO 400",
                           "Pixel size=3008 \u00D7 2000", "Creator=Per"};
        // The exposure line joins the parts that exist, so an ISO alone stands without separators.
        // A title of blanks counts as no title and gets no line.
        QTest::newRow("make added when the model lacks it, partial exposure, IPTC keywords")
            << tags({{"IFD0:Make", "FUJIFILM"}, {"IFD0:Model", "X-T3"}, {"ExifIFD:ISO", "800"},
                     {"File:ImageWidth", "640"}, {"File:ImageHeight", "480"}, {"IPTC:Keywords", "snow"},
                     {"XMP-dc:Title", "  "}})
            << QStringList{"Camera=FUJIFILM X-T3", "Exposure=ISO 800", "Pixel size=640 \u00D7 480", "Keywords=snow"};
        // The same date taken as naming: a TIFF's modify date is none, IPTC's creation is one.
        QTest::newRow("a modify date is no date taken")
            << tags({{"IFD0:ModifyDate", "2010:01:01 00:00:00"}, {"File:FileModifyDate", "2010:01:01 00:00:00+00:00"}})
            << QStringList{};
        // Date and time come from two tags and are joined with a space; the "+02:00" offset is
        // dropped, not applied to the time.
        QTest::newRow("IPTC creation date and time")
            << tags({{"IFD0:ModifyDate", "2010:01:01 00:00:00"}, {"IPTC:DateCreated", "2006:07:08"},
                     {"IPTC:TimeCreated", "09:10:11+02:00"}})
            << QStringList{"Date taken=2006:07:08 09:10:11"};
        QTest::newRow("width without height is no pixel size")
            << tags({{"File:ImageWidth", "640"}}) << QStringList{};
    }
    void summaryLines()
    {
        QFETCH(QStringList, metadata);
        // QTEST fetches the "expected" column itself, which is why only the metadata is fetched
        // above.
        QTEST(linesOf(toMap(metadata)), "expected");
    }
};

QUILLMAR_TEST(MetadataSummaryTest);
#include "metadata_summary_test.moc"
