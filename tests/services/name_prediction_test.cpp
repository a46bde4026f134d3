/*
 * Checks the three steps that lead to a predicted file name: finding a title in the metadata,
 * merging a template's fields into it, and filling a pattern. A _data function holds the rows for
 * the test of the same name. The tests run their inputs under two rule sets, and the expected
 * results differ only where a title key is written in another letter case. The helpers build text
 * maps and templates in memory, and the clock is a fixed value.
 */
#include "models/metadata_template.h"
#include "models/rename_convention.h"
#include "services/name_prediction.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

// Looser rules than the batch's: the "author" alias only, and the title under its exact key or in
// any letter case.
const NamePredictionRules exactTitleFewAliases{.keepCurrentMetadata = true, .allAliases = false, .titleInAnyCase = false};
// Differs from the set above only in titleInAnyCase, so a row whose two expected results differ
// shows the effect of that flag alone.
const NamePredictionRules anyCaseTitleFewAliases{.keepCurrentMetadata = true, .allAliases = false, .titleInAnyCase = true};

// Entries are assigned one after the other, so a key listed twice ends with its later value.
TextMap textMap(std::initializer_list<std::pair<QString, QString>> entries)
{
    TextMap map;
    for (const auto& [key, value] : entries)
        map[key] = value;
    return map;
}

// Keys come out in the map's own iteration order, so comparing the list checks the order of the
// keys as well as which are present.
QStringList keysOf(const TextMap& map)
{
    QStringList keys;
    for (const auto& entry : map)
        keys << entry.first;
    return keys;
}

// The tests hand only t.fields to the prediction; id and name are fixed fillers.
MetadataTemplate templateWith(TextMap fields)
{
    MetadataTemplate t;
    t.id = "t";
    t.name = "Template";
    t.fields = std::move(fields);
    return t;
}

} // namespace

// The one prediction of new names under the rules of the preview panel, the confirmation dialog
// and the batch.
class NamePredictionTest : public QObject {
    Q_OBJECT

private slots:
    void titleLookups_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("panelTitle");   // "<none>" for none
        QTest::addColumn<QString>("screenTitle");
        QTest::newRow("lower-case title only") << QStringList{"title"} << QStringList{"Sea"}
                                               << "<none>" << "Sea";
        // XMP.Title wins although it stands second in the map: the rank of the key decides, not
        // its position.
        QTest::newRow("exact XMP.Title first") << QStringList{"Title", "XMP.Title"}
                                               << QStringList{"B", "A"} << "A" << "A";
        // A value of spaces alone counts as missing, and the search goes on to the next key.
        QTest::newRow("blank XMP.Title skipped") << QStringList{"XMP.Title", "Title"}
                                                 << QStringList{"  ", "B"} << "B" << "B";
        // Trimming serves only to detect blanks; the value found is returned with its spaces.
        QTest::newRow("untrimmed value") << QStringList{"Title"} << QStringList{" Sea "}
                                         << " Sea " << " Sea ";
        // The exact lookup does not know "xmp.title" and takes B from Title. In any letter case it
        // ranks as XMP.Title, before Title, and gives A.
        QTest::newRow("case-insensitive XMP title before exact Title")
            << QStringList{"Title", "xmp.title"} << QStringList{"B", "A"} << "B" << "A";
        QTest::newRow("nothing") << QStringList{"Headline"} << QStringList{"H"} << "<none>"
                                 << "<none>";
    }

    void titleLookups()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, values);
        TextMap map;
        // The two lists run in parallel, so a row needs a value for each of its keys.
        for (int i = 0; i < keys.size(); ++i)
            map[keys[i]] = values[i];
        // Turns a missing title into text that can be compared with the row's column.
        const auto orNone = [](const std::optional<QString>& v) { return v.value_or("<none>"); };
        using name_prediction::firstMetadataValue;
        QTEST(orNone(firstMetadataValue(map, exactTitleFewAliases)), "panelTitle");
        QTEST(orNone(firstMetadataValue(map, anyCaseTitleFewAliases)), "screenTitle");
        // The batch looks the title up as the confirmation does.
        QTEST(orNone(firstMetadataValue(map, NamePredictionRules::forBatch(MetadataMergeStrategy::replaceAll))),
              "screenTitle");
    }

    void templateFieldsGoUnderTheirAliases_data()
    {
        QTest::addColumn<QString>("fieldKey");
        QTest::addColumn<QString>("fieldValue");
        QTest::addColumn<QStringList>("expectedKeys");
        // The key itself comes first, then the part after the dot, then the key with a space for
        // the dot, and last the "author" alias. All hold the trimmed "Ann".
        QTest::newRow("creator, padded")
            << "xmp.creator" << " Ann " << QStringList{"Old", "xmp.creator", "creator", "xmp creator", "author"};
        QTest::newRow("keywords get no batch alias")
            << "IPTC.Keywords" << "sea" << QStringList{"Old", "IPTC.Keywords", "Keywords", "IPTC Keywords"};
        // A blank value adds no key at all, not even the field's own.
        QTest::newRow("blank value skipped") << "XMP.Title" << "   " << QStringList{"Old"};
        // The key is trimmed before the other forms are derived from it.
        QTest::newRow("padded key trimmed")
            << " XMP.Title " << "T" << QStringList{"Old", "XMP.Title", "Title", "XMP Title"};
    }

    void templateFieldsGoUnderTheirAliases()
    {
        QFETCH(QString, fieldKey);
        QFETCH(QString, fieldValue);
        QFETCH(QStringList, expectedKeys);
        const TextMap full = textMap({{"Old", "kept"}});
        const MetadataTemplate t = templateWith(textMap({{fieldKey, fieldValue}}));
        using name_prediction::metadataAfterTemplate;
        // Both rule sets must agree, because the letter case setting affects the title lookup and
        // not the merge.
        for (const TextMap& result :
             {metadataAfterTemplate(full, t.fields, exactTitleFewAliases),
              metadataAfterTemplate(full, t.fields, anyCaseTitleFewAliases)}) {
            QCOMPARE(keysOf(result), expectedKeys);
            QCOMPARE(result.at("Old"), QStringLiteral("kept"));
            // Skips "Old", which the template does not touch.
            for (const QString& key : expectedKeys.mid(1))
                QCOMPARE(result.at(key), fieldValue.trimmed());
        }
        QCOMPARE(keysOf(metadataAfterTemplate(full, {}, exactTitleFewAliases)),
                 QStringList{"Old"});
    }

    void previewNames_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("templateTitleKey");
        QTest::addColumn<QString>("panelName");
        QTest::addColumn<QString>("screenName");
        // The index counts from 0 but the sequence from 1: index 0 gives 1, padded to three digits
        // as 001.
        QTest::newRow("sequence of the first") << "{sequence:3}" << 0 << "" << "001.jpg" << "001.jpg";
        QTest::newRow("sequence of the fifth") << "{sequence:3}" << 4 << "" << "005.jpg" << "005.jpg";
        QTest::newRow("date tokens") << "{year}-{month}-{day}" << 0 << "" << "2025-03-14.jpg"
                                     << "2025-03-14.jpg";
        // Without a title in the metadata the file's base name stands in, its space turned into an
        // underscore.
        QTest::newRow("title from file name") << "{title}" << 0 << "" << "beach_day.jpg"
                                              << "beach_day.jpg";
        QTest::newRow("title from XMP.Title") << "{title}" << 0 << "XMP.Title" << "Harbour.jpg"
                                              << "Harbour.jpg";
        // A template key in another letter case reaches only the dialog's title lookup.
        QTest::newRow("title from xmp.title") << "{title}" << 0 << "xmp.title" << "beach_day.jpg"
                                              << "Harbour.jpg";
    }

    void previewNames()
    {
        QFETCH(QString, pattern);
        QFETCH(int, index);
        QFETCH(QString, templateTitleKey);
        PhotoItem photo{.path = "/photos/beach day.jpg", .fileName = "beach day.jpg"};
        RenameConvention rule;
        rule.id = rule.name = "Rule";
        rule.pattern = pattern;
        // An empty key column stands for a template without fields, which leaves {title} to the
        // file name.
        const MetadataTemplate t = templateTitleKey.isEmpty()
                                       ? templateWith({})
                                       : templateWith(textMap({{templateTitleKey, "Harbour"}}));
        // A fixed time keeps the expected 2025-03-14 independent of the day the test runs.
        const QDateTime now(QDate(2025, 3, 14), QTime(9, 26, 53));
        using name_prediction::predictName;
        QTEST(predictName(photo, t.fields, rule.pattern, index + 1, now, QDateTime(),
                          exactTitleFewAliases),
              "panelName");
        QTEST(predictName(photo, t.fields, rule.pattern, index + 1, now, QDateTime(),
                          anyCaseTitleFewAliases),
              "screenName");
    }
};

// The class with Q_OBJECT is defined in this source file, so the .moc file included below must
// supply its meta-object code.
QUILLMAR_TEST(NamePredictionTest);
#include "name_prediction_test.moc"
