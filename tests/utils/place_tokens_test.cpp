/*
 * Checks that place tokens in a template are filled from photo metadata. Each row gives tag lines,
 * a text with tokens and the expected result; metadataOf turns the lines into a map, and
 * evaluateTokenText resolves the text against it. The rows cover GPS, IPTC and XMP tags, and the
 * fallback.
 */
#include "support/test_registry.h"
#include "utils/token_evaluator.h"

#include <QTest>

namespace {

// Metadata as the workspace reads it: "key=value" lines.
TextMap metadataOf(const QStringList& lines)
{
    TextMap metadata;
    for (const QString& line : lines) {
        // Splits at the first equals sign, so a value may contain more of them. A later line with
        // the same key replaces the earlier value.
        const qsizetype equals = line.indexOf('=');
        metadata[line.left(equals)] = line.mid(equals + 1);
    }
    return metadata;
}

} // namespace

class PlaceTokensTest : public QObject {
    Q_OBJECT

private slots:
    void placesComeFromTheirTags_data()
    {
        QTest::addColumn<QStringList>("metadata");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");

        // Degrees, minutes and seconds become decimal degrees: 48 + 2/60 + 42/3600 is 48.045. The
        // reference is a separate tag here, and West makes the longitude negative.
        const QStringList geotagged{"GPS:GPSLatitudeRef=North", "GPS:GPSLatitude=48 deg 2' 42.00\"",
                                    "GPS:GPSLongitudeRef=West", "GPS:GPSLongitude=11 deg 5' 24.00\"",
                                    "GPS:GPSAltitudeRef=Above Sea Level", "GPS:GPSAltitude=545 m"};
        QTest::newRow("GPS tags and their references") << geotagged << "{latitude},{longitude},{altitude}"
                                                       << "48.04500,-11.09000,545";
        // The direction is part of the value: S turns 33.865 negative, and Below Sea Level does
        // the same to the altitude, whose 12.4 loses its fraction.
        const QStringList composite{"Composite:GPSLatitude=33 deg 51' 54.00\" S",
                                    "Composite:GPSLongitude=151 deg 12' 36.00\" E",
                                    "Composite:GPSAltitude=12.4 m Below Sea Level"};
        QTest::newRow("composite values hold the hemisphere") << composite << "{latitude} {longitude} {altitude}"
                                                              << "-33.86500 151.21000 -12";
        QTest::newRow("no position gives the fallback") << QStringList{"EXIF:Make=Canon"}
                                                        << "{latitude|\"somewhere\"}" << "somewhere";
        const QStringList iptc{"IPTC:City=Bergen", "IPTC:Sub-location=Bryggen", "IPTC:Province-State=Vestland",
                               "IPTC:Country-PrimaryLocationName=Norway", "IPTC:Country-PrimaryLocationCode=NOR"};
        QTest::newRow("IPTC location") << iptc << "{sublocation}, {city}, {state}, {country} ({countrycode})"
                                       << "Bryggen, Bergen, Vestland, Norway (NOR)";
        const QStringList xmp{"XMP-iptcExt:LocationShownCity=Lyon", "XMP-photoshop:Country=France"};
        // The city is present, so its fallback must not appear.
        QTest::newRow("XMP location") << xmp << "{city|\"?\"} in {country}" << "Lyon in France";
    }
    void placesComeFromTheirTags()
    {
        QFETCH(QStringList, metadata);
        QFETCH(QString, text);
        QFETCH(QString, value);
        // The context holds a pointer to this map, so the map needs a name and must live until the
        // text is evaluated.
        const TextMap tags = metadataOf(metadata);
        const TokenContext context{.use = TokenUse::templateValue, .metadata = &tags};
        QCOMPARE(evaluateTokenText(text, context), value);
    }
};

QUILLMAR_TEST(PlaceTokensTest);
#include "place_tokens_test.moc"
