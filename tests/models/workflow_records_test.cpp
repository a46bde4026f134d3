/*
 * Checks how metadata templates and rename rules are read from JSON, written back and copied, and
 * how folder nodes sort. Most reading tests come in pairs: a _data slot fills a table, and the
 * slot of the same name runs once for each row. The JSON text goes through one parse helper into
 * fromJson, which either gives a record or throws JsonTypeError. The writing tests compare the
 * exact text and then read it back, to show which members are stored and which are derived again.
 */
#include "models/json_fields.h"
#include "models/metadata_template.h"
#include "models/rename_convention.h"
#include "models/template_folder_node.h"
#include "support/test_registry.h"
#include "support/text_maps.h"

#include <QTest>

#include <algorithm>

using Json = nlohmann::ordered_json;
using testing_support::keysOf;

namespace {

// The ordered JSON type keeps keys as written, which the checks on field order rely on. Malformed
// text throws the library's own parse error, not JsonTypeError, so a typing slip in a refusal row
// cannot pass as a refusal.
Json parse(const QString& text)
{
    return Json::parse(text.toStdString());
}


} // namespace

class WorkflowRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void templateFromJson_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isFavorite");
        QTest::addColumn<QString>("folderPath");
        QTest::addColumn<QStringList>("fieldKeys");

        QTest::newRow("all keys") << R"({"id":"i","name":"N","isFavorite":true,"folderPath":"A/B",
                                         "fields":{"XMP.Title":"t","IPTC.Keywords":"k"}})"
                                  << "i"
                                  << "N" << true << "A/B" << QStringList{"XMP.Title", "IPTC.Keywords"};
        // The name is kept with its outer spaces, and a missing id takes the name exactly as it
        // stands, spaces included.
        QTest::newRow("defaults") << R"({"name":" Spaced ","fields":{}})"
                                  << " Spaced "
                                  << " Spaced " << false << "" << QStringList{};
        // For the optional keys null means the same as missing. The fields "b" and "a" must come
        // back in that order, not sorted, and the empty value of "b" does not drop its key.
        QTest::newRow("nulls take defaults")
            << R"({"name":"N","id":null,"isFavorite":null,"folderPath":null,"fields":{"b":"","a":"1"}})"
            << "N"
            << "N" << false << "" << QStringList{"b", "a"};
        // A key that templates do not use is not type checked either: "pattern" may be a number
        // here, though a rename rule refuses that.
        QTest::newRow("other keys ignored")
            << R"({"name":"N","pattern":5,"extra":[1],"fields":{"XMP.Title":"x"}})"
            << "N"
            << "N" << false << "" << QStringList{"XMP.Title"};
    }

    void templateFromJson()
    {
        QFETCH(QString, json);
        const auto record = MetadataTemplate::fromJson(parse(json));
        QTEST(record.id, "id");
        QTEST(record.name, "name");
        QTEST(record.isFavorite, "isFavorite");
        QTEST(record.folderPath, "folderPath");
        // Compares the keys and their order; the values are not looked at here.
        QTEST(keysOf(record.fields), "fieldKeys");
    }

    // Each row breaks one rule. Name and fields are required, so null is refused for them, unlike
    // for id, isFavorite and folderPath. Values of the wrong type are not converted: the text
    // "true" is no boolean and the number 1 is no id.
    void templateFromJsonRefuses_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("no name") << R"({"fields":{}})";
        QTest::newRow("null name") << R"({"name":null,"fields":{}})";
        QTest::newRow("number name") << R"({"name":5,"fields":{}})";
        QTest::newRow("no fields") << R"({"name":"N"})";
        QTest::newRow("null fields") << R"({"name":"N","fields":null})";
        QTest::newRow("fields list") << R"({"name":"N","fields":["a"]})";
        QTest::newRow("number field value") << R"({"name":"N","fields":{"XMP.Title":5}})";
        // Null inside fields is refused too; an empty text is the accepted way to hold no value.
        QTest::newRow("null field value") << R"({"name":"N","fields":{"XMP.Title":null}})";
        QTest::newRow("text favourite") << R"({"name":"N","isFavorite":"true","fields":{}})";
        QTest::newRow("number id") << R"({"name":"N","id":1,"fields":{}})";
        QTest::newRow("list folder") << R"({"name":"N","folderPath":[],"fields":{}})";
        QTest::newRow("not an object") << R"(["name"])";
    }

    void templateFromJsonRefuses()
    {
        QFETCH(QString, json);
        // Passes only if a JsonTypeError is thrown; a normal return or an exception of an
        // unrelated type fails the row.
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, MetadataTemplate::fromJson(parse(json)));
    }

    void typeErrorNamesTheKey()
    {
        // Caught by hand because the message itself is examined: it must hold the key in quotes
        // and the expected kind, "text".
        try {
            MetadataTemplate::fromJson(parse(R"({"name":5,"fields":{}})"));
            QFAIL("a number as name was accepted");
        } catch (const JsonTypeError& error) {
            QVERIFY2(error.message().contains("\"name\""), qPrintable(error.message()));
            QVERIFY2(error.message().contains("text"), qPrintable(error.message()));
        }
    }

    void conventionFromJson_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("isFavorite");
        QTest::addColumn<QString>("folderPath");

        QTest::newRow("all keys")
            << R"({"id":"i","name":"N","pattern":"{title}","isFavorite":true,"folderPath":"F"})"
            << "i"
            << "{title}" << true << "F";
        // Without a pattern the rule gets the date and counter pattern, and its id comes from the
        // name.
        QTest::newRow("no pattern") << R"({"name":"N"})"
                                    << "N"
                                    << "{year}-{month}-{day}_{sequence:3}" << false << "";
        QTest::newRow("null pattern") << R"({"name":"N","pattern":null})"
                                      << "N"
                                      << "{year}-{month}-{day}_{sequence:3}" << false << "";
        // An empty pattern is a given value, so the default does not replace it. The number under
        // "fields" is passed over, since rename rules do not read that key.
        QTest::newRow("empty pattern kept") << R"({"name":"N","pattern":"","fields":5})"
                                            << "N"
                                            << "" << false << "";
    }

    void conventionFromJson()
    {
        QFETCH(QString, json);
        const auto record = RenameConvention::fromJson(parse(json));
        QTEST(record.id, "id");
        // All rows use the name "N", so it needs no column.
        QCOMPARE(record.name, QStringLiteral("N"));
        QTEST(record.pattern, "pattern");
        QTEST(record.isFavorite, "isFavorite");
        QTEST(record.folderPath, "folderPath");
    }

    void conventionFromJsonRefuses_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("no name") << R"({"pattern":"x"})";
        // Null would take the default pattern, but a value of another type is refused.
        QTest::newRow("number pattern") << R"({"name":"N","pattern":3})";
        QTest::newRow("text favourite") << R"({"name":"N","isFavorite":"true"})";
        QTest::newRow("object name") << R"({"name":{}})";
    }

    void conventionFromJsonRefuses()
    {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, RenameConvention::fromJson(parse(json)));
    }

    // The id "Other" and the folder "Default" are set so that their absence from the text shows.
    // After reading back, the id is the name, "Studio portraits", and the folder is empty.
    void templateToJsonWritesThreeKeysInOrder()
    {
        TextMap fields;
        // The keys are added out of alphabetical order, so a map that sorted them would put
        // "EXIF.Make" first and fail the comparison.
        fields["XMP.Title"] = "Studio portrait";
        fields["IPTC.Keywords"] = "portrait";
        fields["EXIF.Make"] = "";
        const MetadataTemplate record{.id = "Other",
                                      .name = "Studio portraits",
                                      .isFavorite = false,
                                      .folderPath = "Default",
                                      .fields = fields};
        // Compared character by character with dump(2), so the two-space indent and the line
        // breaks inside this literal count.
        const std::string expected = R"({
  "name": "Studio portraits",
  "isFavorite": false,
  "fields": {
    "XMP.Title": "Studio portrait",
    "IPTC.Keywords": "portrait",
    "EXIF.Make": ""
  }
})";
        QCOMPARE(QString::fromStdString(record.toJson().dump(2)), QString::fromStdString(expected));

        const auto back = MetadataTemplate::fromJson(record.toJson());
        QCOMPARE(back.id, QStringLiteral("Studio portraits"));
        QCOMPARE(back.folderPath, QString());
        QCOMPARE(keysOf(back.fields), (QStringList{"XMP.Title", "IPTC.Keywords", "EXIF.Make"}));
    }

    // Here too id and folder are left out, and the pattern comes after isFavorite. Changing the
    // order of the keys in toJson breaks this test even if the values stay right.
    void conventionToJsonWritesThreeKeysInOrder()
    {
        const RenameConvention record{.id = "x",
                                      .name = "Date and counter",
                                      .pattern = "{year}-{month}-{day}_{sequence:3}",
                                      .isFavorite = true,
                                      .folderPath = "Sub"};
        const std::string expected = R"({
  "name": "Date and counter",
  "isFavorite": true,
  "pattern": "{year}-{month}-{day}_{sequence:3}"
})";
        QCOMPARE(QString::fromStdString(record.toJson().dump(2)), QString::fromStdString(expected));
        const auto back = RenameConvention::fromJson(record.toJson());
        QCOMPARE(back.id, QStringLiteral("Date and counter"));
        QCOMPARE(back.folderPath, QString());
        QCOMPARE(back.pattern, record.pattern);
    }

    void nonAsciiTextSurvivesTheRoundTrip()
    {
        TextMap fields;
        fields["XMP.Title"] = QString::fromUtf8("Fjällräven – 東京 🌸");
        const MetadataTemplate record{.id = "a", .name = QString::fromUtf8("Été"), .fields = fields};
        // Goes through text rather than handing the JSON object over directly, so the UTF-8
        // encoding and decoding are covered as well.
        const auto back = MetadataTemplate::fromJson(Json::parse(record.toJson().dump(2)));
        QCOMPARE(back.name, record.name);
        QCOMPARE(back.fields.at("XMP.Title"), fields.at("XMP.Title"));
    }

    void copyWithKeepsWhatIsNotGiven()
    {
        TextMap fields;
        fields["XMP.Title"] = "T";
        const MetadataTemplate original{
            .id = "i", .name = "n", .isFavorite = false, .folderPath = "F", .fields = fields};
        // Members left out of the argument keep the original's values.
        const auto favourite = original.copyWith({.isFavorite = true});
        QCOMPARE(favourite.isFavorite, true);
        QCOMPARE(favourite.id, original.id);
        QCOMPARE(favourite.name, original.name);
        QCOMPARE(favourite.folderPath, original.folderPath);
        QCOMPARE(keysOf(favourite.fields), QStringList{"XMP.Title"});
        // An empty folderPath counts as given: it clears "F" instead of keeping it. The same holds
        // for false in the rule below, which turns a favourite off.
        const auto moved = original.copyWith({.id = "j", .name = "m", .folderPath = ""});
        QCOMPARE(moved.id, QStringLiteral("j"));
        QCOMPARE(moved.name, QStringLiteral("m"));
        QCOMPARE(moved.folderPath, QString());
        QCOMPARE(moved.isFavorite, false);
        // copyWith returns a new record and must leave its source as it was.
        QCOMPARE(original.id, QStringLiteral("i"));

        const RenameConvention rule{
            .id = "r", .name = "R", .pattern = "{title}", .isFavorite = true, .folderPath = "G"};
        const auto plain = rule.copyWith({.isFavorite = false});
        QCOMPARE(plain.isFavorite, false);
        QCOMPARE(plain.pattern, rule.pattern);
        QCOMPARE(plain.id, rule.id);
        QCOMPARE(plain.name, rule.name);
        QCOMPARE(plain.folderPath, rule.folderPath);
    }

    void folderNodesSortByLowerCasedName()
    {
        // Lower-cased, the names sort as a, b, b2, c. A plain case-sensitive sort would give B2,
        // C, a, b, so the mixed case tells the two apart.
        QList<TemplateFolderNode> nodes{{"b", "b", {}}, {"C", "C", {}}, {"a", "a", {}}, {"B2", "B2", {}}};
        std::sort(nodes.begin(), nodes.end(), TemplateFolderNode::nameLess);
        QStringList names;
        for (const auto& node : nodes)
            names << node.name;
        QCOMPARE(names, (QStringList{"a", "b", "B2", "C"}));
    }
};

QUILLMAR_TEST(WorkflowRecordsTest);
#include "workflow_records_test.moc"
