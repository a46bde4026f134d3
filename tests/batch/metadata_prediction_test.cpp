/*
 * Checks two functions of the batch that work on metadata maps alone: one predicts what a photo's
 * map holds after a template, the other picks a title from a map. The rows are lists of
 * "key=value" lines, which mapFrom turns into maps. linesOf turns the prediction back into lines,
 * so a mismatch is readable and the order of the entries is compared too.
 */
#include "services/batch_apply_service.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

// Maps written and compared as "key=value" lines, in map order.
TextMap mapFrom(const QStringList& lines)
{
    TextMap map;
    for (const QString& line : lines) {
        // Only the first "=" splits the line, so a value may contain more of them. Spaces around
        // key and value are kept, which the rows about trimming rely on.
        const auto equals = line.indexOf(QLatin1Char('='));
        map[line.left(equals)] = line.mid(equals + 1);
    }
    return map;
}

QStringList linesOf(const TextMap& map)
{
    QStringList lines;
    for (const auto& [key, value] : map)
        lines << key + QLatin1Char('=') + value;
    return lines;
}

} // namespace

class MetadataPredictionTest : public QObject {
    Q_OBJECT

private slots:
    void metadataAfterTemplate_data()
    {
        QTest::addColumn<bool>("replaceAll");
        QTest::addColumn<QStringList>("fullMetadata");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("expected");

        const QStringList existing{"XMP-dc:Title=Old", "EXIF:ISO=200"};
        // One field gives several entries: the key itself, the part after the dot, the key with a
        // space for the dot, and for some tags lower-case aliases. The photo's own entries stay in
        // front.
        QTest::newRow("creator gets both aliases")
            << false << existing << QStringList{"XMP.Creator=Jane"}
            << QStringList{"XMP-dc:Title=Old", "EXIF:ISO=200", "XMP.Creator=Jane", "Creator=Jane",
                           "XMP Creator=Jane", "author=Jane", "creator=Jane"};
        QTest::newRow("caption becomes description")
            << false << QStringList{} << QStringList{"IPTC.Caption=Pier"}
            << QStringList{"IPTC.Caption=Pier", "Caption=Pier", "IPTC Caption=Pier", "description=Pier"};
        QTest::newRow("author key has no lower-case alias")
            << false << QStringList{} << QStringList{"XMP.Author=Ann"}
            << QStringList{"XMP.Author=Ann", "Author=Ann", "XMP Author=Ann"};
        // Keywords and Subject share the alias "keywords". It is first set to "k" and then to "s"
        // by the later field, but keeps the place where Keywords put it.
        QTest::newRow("headline, keywords, subject, copyright notice")
            << false << QStringList{}
            << QStringList{"XMP.Headline=H", "IPTC.Keywords=k", "XMP.Subject=s", "IPTC.CopyrightNotice=c"}
            << QStringList{"XMP.Headline=H", "Headline=H", "XMP Headline=H", "headline=H",
                           "IPTC.Keywords=k", "Keywords=k", "IPTC Keywords=k", "keywords=s",
                           "XMP.Subject=s", "Subject=s", "XMP Subject=s",
                           "IPTC.CopyrightNotice=c", "CopyrightNotice=c", "IPTC CopyrightNotice=c",
                           "copyright=c"};
        QTest::newRow("replace-all starts empty")
            << true << existing << QStringList{"XMP.Title=New"}
            << QStringList{"XMP.Title=New", "Title=New", "XMP Title=New"};
        // "Title" is already there, so it changes its value at the front, while the two new
        // spellings go to the end.
        QTest::newRow("existing key keeps its place")
            << false << QStringList{"Title=Old", "EXIF:ISO=200"} << QStringList{"XMP.Title=New"}
            << QStringList{"Title=New", "EXIF:ISO=200", "XMP.Title=New", "XMP Title=New"};
        // The description is blank once trimmed and leaves no entry at all, not even an empty one.
        QTest::newRow("blank values skipped, values and keys trimmed")
            << false << QStringList{} << QStringList{"XMP.Description=  \t", " EXIF.Make = Leica "}
            << QStringList{"EXIF.Make=Leica", "Make=Leica", "EXIF Make=Leica"};
        // Without a dot the spellings fall together in "Caption". It is listed twice here, and the
        // test drops the repeat before comparing.
        QTest::newRow("key without a dot")
            << false << QStringList{} << QStringList{"Caption=Pier"}
            << QStringList{"Caption=Pier", "Caption=Pier", "description=Pier"};
    }

    void metadataAfterTemplate()
    {
        QFETCH(bool, replaceAll);
        QFETCH(QStringList, fullMetadata);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, expected);

        const auto strategy =
            replaceAll ? MetadataMergeStrategy::replaceAll : MetadataMergeStrategy::mergeOverwrite;
        const TextMap predicted =
            BatchApplyService::metadataAfterTemplate(strategy, mapFrom(fullMetadata), mapFrom(fields));
        expected.removeDuplicates(); // a key set twice is one entry
        QCOMPARE(linesOf(predicted), expected);
    }

    void firstMetadataValue_data()
    {
        QTest::addColumn<QStringList>("metadata");
        QTest::addColumn<QString>("expected"); // null: none

        // The order of the candidates decides, not that of the map: "Title" comes first in the map
        // and still loses.
        QTest::newRow("XMP.Title first") << QStringList{"Title=B", "XMP.Title=A"} << "A";
        QTest::newRow("blank XMP.Title falls to Title") << QStringList{"XMP.Title= ", "Title=B"} << "B";
        QTest::newRow("exact key before other letter case")
            << QStringList{"xmp.title=lower", "XMP.Title=Exact"} << "Exact";
        // Every letter case of XMP.Title is tried before Title, so "Mixed" wins although "Title"
        // matches exactly. The blank "title" is passed over.
        QTest::newRow("any letter case when no exact key")
            << QStringList{"title=   ", "xmp.TITLE=Mixed", "Title=Later"} << "Mixed";
        // Trimming only decides whether a value is blank; the value itself comes back with its
        // spaces.
        QTest::newRow("value returned untrimmed") << QStringList{"Title=  Sea "} << "  Sea ";
        QTest::newRow("no candidate") << QStringList{"XMP-dc:Title=Sea", "Headline=H"} << QString();
        QTest::newRow("only blank candidates") << QStringList{"Title=", "XMP.Title=\t"} << QString();
    }

    void firstMetadataValue()
    {
        QFETCH(QStringList, metadata);
        QFETCH(QString, expected);
        const auto value = BatchApplyService::firstMetadataValue(mapFrom(metadata));
        // A null string stands for "no value", so the check is isNull: isEmpty would also accept a
        // row that expects an empty value.
        if (expected.isNull()) {
            QVERIFY(!value.has_value());
        } else {
            QVERIFY(value.has_value());
            QCOMPARE(*value, expected);
        }
    }
};

QUILLMAR_TEST(MetadataPredictionTest);
#include "metadata_prediction_test.moc"
