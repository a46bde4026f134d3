/*
 * Tests how metadata templates and rename rules travel between records, JSON files and ZIP
 * archives through ImportExportService. Most tests write input into a folder prepared by init,
 * read it through load(), and then inspect the payloads or turn them into records with toTemplate
 * and toConvention. The rules for keys, patterns and kinds are also tested directly from tables of
 * rows. Later tests pin what is refused: broken files, deep nesting, and too many bytes or values,
 * per file and for one import together. The last ones cover the file dialogs and the shared
 * service instance.
 */
#include "support/await_task.h"
#include "models/json_fields.h"
#include "services/import_export_service.h"
#include "services/zip_archive.h"
#include "state/providers.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "support/text_maps.h"
#include "utils/errors.h"
#include "zip_test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using Json = nlohmann::ordered_json;
using testing_support::readFile;
using testing_support::awaitTask;
using testing_support::keysOf;
using testing_support::writeFile;

// Makes the enum a Qt meta type, so the data tables can hold it in a column. The macro specialises
// a Qt template and therefore has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(ImportItemKind)

namespace {

Json parse(const char* text)
{
    // Malformed text throws. Keys keep their written order, because Json is the ordered variant of
    // the library's type.
    return Json::parse(text);
}

QString textOf(const Json& json, const char* key)
{
    // A missing key or a value that is not text throws here, so a payload of the wrong shape fails
    // the test instead of comparing as empty.
    return QString::fromStdString(json.at(key).get<std::string>());
}

QStringList entriesOf(const TextMap& map)
{
    // Joins each pair in the map's own order, so one list comparison covers keys, values and order
    // together. XMP.Title holding T becomes "XMP.Title=T".
    QStringList entries;
    for (const auto& [key, value] : map)
        entries << key + "=" + value;
    return entries;
}

// "state", "type" or "platform": which kind of failure an exception is.
QString failureKind(const std::exception_ptr& error)
{
    // A stored exception shows its type only when thrown again; the first matching handler then
    // names it. The answer "other" is expected by no row, so a foreign exception type fails the
    // test.
    try {
        std::rethrow_exception(error);
    } catch (const StateError&) {
        return "state";
    } catch (const JsonTypeError&) {
        return "type";
    } catch (const PlatformError&) {
        return "platform";
    } catch (...) {
        return "other";
    }
}

} // namespace

// Holds the state the tests share. Qt Test calls init before each test function and each data row,
// so a test must write the files and queue the dialog answers it needs itself.
class ImportExportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatform> platform;
    // Built on the platform's fake dialogs. Being declared after platform, it is destroyed before
    // it.
    std::unique_ptr<ImportExportService> service;
    // Has no trailing slash; the tests add "/" and a name.
    QString dir;

    // Takes names relative to dir and waits for the import to finish, so a failure inside the task
    // is thrown out of this call. Payloads are expected in the order of the names, and archive
    // entries at the place of their archive.
    QList<ImportPayload> load(const QStringList& names)
    {
        QStringList paths;
        for (const auto& name : names)
            paths << dir + "/" + name;
        return awaitTask(service->loadImportPayloads(paths));
    }

private slots:
    void init()
    {
        platform = std::make_unique<TestPlatform>();
        service = std::make_unique<ImportExportService>(platform->fileDialogs);
        dir = platform->root.path() + "/files";
        // mkpath also creates missing parents. If this check fails in init, Qt Test does not run
        // the test function.
        QVERIFY(QDir().mkpath(dir));
    }

    void exportFilesHaveTheDocumentedLayout()
    {
        // The id and folderPath are filled in to show that neither appears in the exported text.
        const RenameConvention rule{.id = "x",
                                    .name = "Date and counter",
                                    .pattern = "{year}-{month}-{day}_{sequence:3}",
                                    .folderPath = "Sub"};
        awaitTask(service->exportSingleJson(dir + "/rule.json", ImportExportService::renameExportJson(rule)));
        // The comparison is byte for byte, so it fixes key order, the indent of two spaces and the
        // absence of a final line break.
        QCOMPARE(readFile(dir + "/rule.json"),
                 QByteArray("{\n"
                            "  \"quillmarKestraVersion\": \"2.0\",\n"
                            "  \"type\": \"renameConvention\",\n"
                            "  \"name\": \"Date and counter\",\n"
                            "  \"isFavorite\": false,\n"
                            "  \"pattern\": \"{year}-{month}-{day}_{sequence:3}\"\n"
                            "}"));

        TextMap fields;
        fields["XMP.Title"] = QString::fromUtf8("Studio – portrait");
        // Export keeps an empty value and a key outside the XMP group, although import would drop
        // this key.
        fields["IPTC.Keywords"] = "";
        const MetadataTemplate item{
            .id = "i", .name = "Studio", .isFavorite = true, .folderPath = "F", .fields = fields};
        // An existing file is replaced.
        writeFile(dir + "/template.json", "old content that is longer than the new one ...........");
        awaitTask(
            service->exportSingleJson(dir + "/template.json", ImportExportService::templateExportJson(item)));
        QCOMPARE(readFile(dir + "/template.json"),
                 QString::fromUtf8("{\n"
                                   "  \"quillmarKestraVersion\": \"2.0\",\n"
                                   "  \"type\": \"metadataTemplate\",\n"
                                   "  \"name\": \"Studio\",\n"
                                   "  \"isFavorite\": true,\n"
                                   "  \"fields\": {\n"
                                   "    \"XMP.Title\": \"Studio – portrait\",\n"
                                   "    \"IPTC.Keywords\": \"\"\n"
                                   "  }\n"
                                   "}")
                     .toUtf8());
    }

    void exportToAnUnwritablePlaceFails()
    {
        // A folder that already has the target's name makes the write fail on any system. It must
        // still be a folder afterwards.
        QVERIFY(QDir().mkpath(dir + "/taken.json"));
        QVERIFY_THROWS_EXCEPTION(PlatformError,
                                 awaitTask(service->exportSingleJson(dir + "/taken.json", Json::object())));
        QVERIFY(QFileInfo(dir + "/taken.json").isDir());
        // Missing parent folders of the target are an error; the export does not create them.
        QVERIFY_THROWS_EXCEPTION(PlatformError,
                                 awaitTask(service->exportAllAsZip(dir + "/no/such/folder/all.zip", dir)));
        QVERIFY_THROWS_EXCEPTION(PlatformError,
                                 awaitTask(service->exportAllAsZip(dir + "/all.zip", dir + "/missing-root")));
        // A library folder that does not exist must not leave an archive at the target path.
        QVERIFY(!QFileInfo::exists(dir + "/all.zip"));
    }

    void templateSurvivesExportAndImport()
    {
        // The fields mix keys that are kept, renamed, merged and dropped on import, in an order
        // that shows where a merged key ends up.
        TextMap fields;
        fields["XMP.Title"] = "Title";
        fields["XMP.Subject"] = "a, b";
        fields["IPTC.Keywords"] = "k";
        fields["EXIF.Artist"] = "Ann";
        fields["XMP.Rights"] = "(c) Ann";
        fields["EXIF.Make"] = "Canon";
        fields["EXIF.ImageDescription"] = "Desc";
        fields["XMP.Rating"] = "5";
        fields["EXIF.Copyright"] = "(c) B";
        fields["XMP.CreatorContactInfo"] = "mail";
        fields["IPTC.City"] = "Oslo";
        // Only the name can survive the round trip, since the export carries no id. The id is
        // therefore set to the same text.
        const MetadataTemplate item{.id = "Trip", .name = "Trip", .fields = fields};
        awaitTask(
            service->exportSingleJson(dir + "/Trip.json", ImportExportService::templateExportJson(item)));

        const auto payloads = load({"Trip.json"});
        QCOMPARE(payloads.size(), 1);
        QCOMPARE(payloads[0].kind, ImportItemKind::metadataTemplate);
        const MetadataTemplate imported = ImportExportService::toTemplate(payloads[0].json);
        QCOMPARE(imported.name, QStringLiteral("Trip"));
        QCOMPARE(imported.id, QStringLiteral("Trip"));
        QCOMPARE(imported.isFavorite, false);
        QCOMPARE(imported.folderPath, QString());
        QCOMPARE(
            entriesOf(imported.fields),
            (QStringList{"XMP.Title=Title", "XMP.Keywords=a, b", "XMP.Creator=Ann", "XMP.Copyright=(c) B",
                         "XMP.Description=Desc", "XMP.Rating=5", "XMP.CreatorContactInfo=mail"}));
    }

    void olderShapesAreNormalised_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<ImportItemKind>("kind");
        QTest::addColumn<QStringList>("fields");
        // Without "fields", the two maps are merged, with the exif entries first: EXIF:Artist
        // becomes XMP.Creator and stands before XMP.Title.
        QTest::newRow("exif and xmp maps")
            << R"({"name":"Old","exif":{"EXIF:Artist":"Ann"},"xmp":{"XMP:Title":"T"}})"
            << ImportItemKind::metadataTemplate << QStringList{"XMP.Creator=Ann", "XMP.Title=T"};
        QTest::newRow("xmp wins and keeps the place")
            << R"({"name":"Old","exif":{"EXIF:Artist":"A","EXIF:Copyright":"c"},"xmp":{"XMP:Creator":"B"}})"
            << ImportItemKind::metadataTemplate << QStringList{"XMP.Creator=B", "XMP.Copyright=c"};
        // EXIF:Make has no XMP counterpart and the xmp value is a list, so no field is left and
        // the item does not count as a template.
        QTest::newRow("nothing importable") << R"({"name":"N","exif":{"EXIF:Make":"x"},"xmp":[]})"
                                            << ImportItemKind::unknown << QStringList{};
        // As soon as "fields" exists the older maps are ignored, so XMP:Title does not appear.
        QTest::newRow("fields win over the maps")
            << R"({"name":"N","fields":{"xmp:label":"L"},"xmp":{"XMP:Title":"T"}})"
            << ImportItemKind::metadataTemplate << QStringList{"XMP.Label=L"};
        // Numbers and booleans turn into their text, null into an empty text, and the entry with
        // an empty key is dropped.
        QTest::newRow("values as text")
            << R"({"name":"N","fields":{"XMP.Title":5,"XMP.Label":null,"XMP.Rating":1.5,"xmp:x":true,"":"e"}})"
            << ImportItemKind::metadataTemplate
            << QStringList{"XMP.Title=5", "XMP.Label=", "XMP.Rating=1.5", "XMP.X=true"};
        // The mere presence of "fields" decides the kind. Loading tolerates the wrong value and
        // yields no fields, whereas toTemplate called directly on such an object throws.
        QTest::newRow("fields that are no object")
            << R"({"name":"N","fields":"x"})" << ImportItemKind::metadataTemplate << QStringList{};
    }

    void olderShapesAreNormalised()
    {
        QFETCH(QString, json);
        writeFile(dir + "/item.json", json.toUtf8());
        const auto payloads = load({"item.json"});
        QCOMPARE(payloads.size(), 1);
        // QTEST compares with the named column of the current row, which is why "kind" and
        // "fields" are not fetched first.
        QTEST(payloads[0].kind, "kind");
        const TextMap fields = ImportExportService::toTemplate(payloads[0].json).fields;
        QTEST(entriesOf(fields), "fields");
        // The older maps stay in the object but play no further part.
        if (Json::parse(json.toStdString()).contains("exif"))
            QVERIFY(payloads[0].json.contains("exif"));
    }

    void rulesFromImportFiles_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<ImportItemKind>("kind");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("printf counter") << R"({"pattern":"{date}_{sequence:04d}"})"
                                        << ImportItemKind::renameConvention << "{date}_{sequence:4}";
        // A null pattern gives an empty one, unlike a missing pattern, which gets the default in
        // the next row.
        QTest::newRow("null pattern") << R"({"pattern":null})" << ImportItemKind::renameConvention << "";
        // The type alone is enough to make this a rule, and toConvention then supplies the default
        // pattern.
        QTest::newRow("typed, no pattern")
            << R"({"name":"R","type":"rename"})" << ImportItemKind::renameConvention
            << "{year}-{month}-{day}_{sequence:3}";
        QTest::newRow("export form")
            << R"({"quillmarKestraVersion":"2.0","type":"renameConvention","name":"D",
                                            "isFavorite":true,"pattern":"{title}"})"
            << ImportItemKind::renameConvention << "{title}";
    }

    void rulesFromImportFiles()
    {
        QFETCH(QString, json);
        // The upper-case extension shows that file names are matched without regard to case.
        writeFile(dir + "/rule.JSON", json.toUtf8());
        const auto payloads = load({"rule.JSON"});
        QCOMPARE(payloads.size(), 1);
        QTEST(payloads[0].kind, "kind");
        QTEST(ImportExportService::toConvention(payloads[0].json).pattern, "pattern");
    }

    void normalizeFieldKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected"); // "-" for none
        QTest::newRow("empty") << ""
                               << "-";
        QTest::newRow("blank") << "   "
                               << "-";
        QTest::newRow("exif artist") << "exif:artist"
                                     << "XMP.Creator";
        QTest::newRow("exif description") << "EXIF.ImageDescription"
                                          << "XMP.Description";
        QTest::newRow("exif copyright") << " Exif:Copyright "
                                        << "XMP.Copyright";
        QTest::newRow("other exif") << "EXIF.Make"
                                    << "-";
        QTest::newRow("iptc") << "IPTC.Keywords"
                              << "-";
        QTest::newRow("subject") << "XMP.Subject"
                                 << "XMP.Keywords";
        QTest::newRow("title") << "xmp:title"
                               << "XMP.Title";
        QTest::newRow("description") << "XMP:Description"
                                     << "XMP.Description";
        QTest::newRow("creator") << "xmp.creator"
                                 << "XMP.Creator";
        QTest::newRow("rights") << "XMP.Rights"
                                << "XMP.Copyright";
        QTest::newRow("copyright") << "xmp.COPYRIGHT"
                                   << "XMP.Copyright";
        QTest::newRow("headline") << "xmp:headline"
                                  << "XMP.Headline";
        QTest::newRow("contact") << "XMP.CreatorContactInfo"
                                 << "XMP.CreatorContactInfo";
        QTest::newRow("rating") << "xmp:rating"
                                << "XMP.Rating";
        // Raising the first letter alone would give Locationshowncity, so the inner capitals must
        // come from a known spelling.
        QTest::newRow("agency field keeps its spelling") << "xmp:locationshowncity"
                                                         << "XMP.LocationShownCity";
        // The bracketed suffix is set aside while the key is mapped and is put back afterwards, so
        // Subject still becomes Keywords.
        QTest::newRow("write mode rides along") << "xmp.subject (fill if empty)"
                                                << "XMP.Keywords (fill if empty)";
        // A suffix does not rescue a key that is not imported: the whole result is none.
        QTest::newRow("write mode of a key not imported") << "IPTC.City (append)"
                                                          << "-";
        QTest::newRow("label") << "XMP.Label"
                               << "XMP.Label";
        // For a nested name, the first letter of each piece between dots is raised.
        QTest::newRow("nested") << "xmp.dc.title"
                                << "XMP.Dc.Title";
        // An empty piece stays in place; the two dots are not collapsed into one.
        QTest::newRow("empty piece") << "xmp..x"
                                     << "XMP..X";
        // The group has to be XMP exactly, so a longer group name that merely starts with it is
        // refused.
        QTest::newRow("group with dash") << "XMP-dc:Title"
                                         << "-";
        QTest::newRow("no group") << "Title"
                                  << "-";
    }

    void normalizeFieldKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // The dash stands for an empty optional. None of the expected keys is a dash, so the two
        // cases cannot be confused.
        QCOMPARE(ImportExportService::normalizeFieldKey(key).value_or("-"), expected);
    }

    void normalizePattern_data()
    {
        // The rewrite turns a printf-like width such as 04d into the plain number 4 and leaves
        // text outside the sequence token alone.
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("3d") << "{sequence:3d}"
                            << "{sequence:3}";
        QTest::newRow("leading zeros") << "{sequence:003d}"
                                       << "{sequence:3}";
        QTest::newRow("10d") << "{sequence:10d}"
                             << "{sequence:10}";
        // Removing leading zeros must not remove the number itself: 0d becomes 0, not an empty
        // width.
        QTest::newRow("0d") << "{sequence:0d}"
                            << "{sequence:0}";
        // Both the word and the letter d match in either case, and the word comes out in lower
        // case.
        QTest::newRow("case ignored") << "{Sequence:4D}"
                                      << "{sequence:4}";
        QTest::newRow("in a pattern") << "{date}_{sequence:04d}"
                                      << "{date}_{sequence:4}";
        // Each token in the pattern is rewritten, not just the first, and the text between them
        // stays.
        QTest::newRow("two") << "a{sequence:2d}b{SEQUENCE:05d}c"
                             << "a{sequence:2}b{sequence:5}c";
        // Twenty nines exceed the largest 64-bit integer, about 1.8e19. The width then falls back
        // to 3 instead of wrapping or failing.
        QTest::newRow("too large") << "x{sequence:99999999999999999999d}"
                                   << "x{sequence:3}";
        QTest::newRow("already plain") << "{sequence:3}"
                                       << "{sequence:3}";
        // Without a digit there is no width to take over, so the token stays as written.
        QTest::newRow("no digits") << "{sequence:d}"
                                   << "{sequence:d}";
        QTest::newRow("other letter") << "{sequence:3x}"
                                      << "{sequence:3x}";
        // This is a Unicode digit outside 0 to 9. It is left alone, so the match must not accept
        // digits of other scripts.
        QTest::newRow("other digits")
            << QString::fromUtf8("{sequence:٣d}") << QString::fromUtf8("{sequence:٣d}");
    }

    void normalizePattern()
    {
        QFETCH(QString, pattern);
        QTEST(ImportExportService::normalizePattern(pattern), "expected");
    }

    void detectKind_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<ImportItemKind>("kind");
        const auto t = ImportItemKind::metadataTemplate;
        const auto r = ImportItemKind::renameConvention;
        const auto u = ImportItemKind::unknown;
        QTest::newRow("metadataTemplate") << R"({"type":"metadataTemplate"})" << t;
        // Blanks, underscores, dashes and case are ignored in a type name, so this compares like
        // "metadatatemplate".
        QTest::newRow("spaced words") << R"({"type":" Metadata Template "})" << t;
        QTest::newRow("underscore") << R"({"type":"metadata_template"})" << t;
        QTest::newRow("upper case") << R"({"type":"TEMPLATE"})" << t;
        QTest::newRow("renameConvention") << R"({"type":"renameConvention"})" << r;
        QTest::newRow("dash") << R"({"type":"rename-convention"})" << r;
        QTest::newRow("rename") << R"({"type":"Rename"})" << r;
        // A type that is recognised decides the kind, even when the keys suggest the other one.
        QTest::newRow("type wins over keys") << R"({"type":"rename","fields":{}})" << r;
        // An unrecognised type is not an error; the keys decide as if no type were given.
        QTest::newRow("unknown type, fields") << R"({"type":"other","fields":{}})" << t;
        QTest::newRow("unknown type only") << R"({"type":"other"})" << u;
        // When both keys are present, "fields" takes precedence over "pattern".
        QTest::newRow("both keys") << R"({"fields":{},"pattern":"x"})" << t;
        QTest::newRow("pattern") << R"({"pattern":"x"})" << r;
        // A null type counts as absent, and an empty pattern is still a pattern: the key counts,
        // not its content.
        QTest::newRow("null type") << R"({"type":null,"pattern":""})" << r;
        QTest::newRow("name only") << R"({"name":"N"})" << u;
    }

    void detectKind()
    {
        QFETCH(QString, json);
        QTEST(ImportExportService::detectKind(Json::parse(json.toStdString())), "kind");
    }

    void toRecordsDefaults()
    {
        // An empty object is accepted, and the id falls back to the same text as the name.
        const auto blank = ImportExportService::toTemplate(parse("{}"));
        QCOMPARE(blank.id, QStringLiteral("Imported Template"));
        QCOMPARE(blank.name, QStringLiteral("Imported Template"));
        QVERIFY(blank.fields.empty());
        // A blank name would give an empty file name: the fallback name takes its place.
        for (const char* blankName : {R"({"name":""})", R"({"name":"   "})", R"({"name":"\t\n"})"}) {
            // A tab and a line break count as blank too, so the name is trimmed before it is
            // tested for being empty.
            QCOMPARE(ImportExportService::toTemplate(parse(blankName)).name, QStringLiteral("Imported Template"));
            QCOMPARE(ImportExportService::toConvention(parse(blankName)).name,
                     QStringLiteral("Imported Convention"));
        }
        // The id takes the name as written, with its blanks, while the name itself is trimmed.
        // Null fields count as none.
        const auto spaced = ImportExportService::toTemplate(parse(R"({"name":"  N  ","fields":null})"));
        QCOMPARE(spaced.id, QStringLiteral("  N  "));
        QCOMPARE(spaced.name, QStringLiteral("N"));
        // A folderPath in the file is ignored, whereas id, isFavorite and fields are taken over.
        // The field key is normalised on the way.
        const auto full = ImportExportService::toTemplate(
            parse(R"({"id":"I","name":"N","isFavorite":true,"folderPath":"F","fields":{"xmp:title":"T"}})"));
        QCOMPARE(full.id, QStringLiteral("I"));
        QVERIFY(full.isFavorite);
        QCOMPARE(full.folderPath, QString());
        QCOMPARE(keysOf(full.fields), QStringList{"XMP.Title"});

        // A null id is treated like a missing one and, with no name either, becomes the fallback
        // name.
        const auto rule = ImportExportService::toConvention(parse(R"({"id":null})"));
        QCOMPARE(rule.id, QStringLiteral("Imported Convention"));
        QCOMPARE(rule.name, QStringLiteral("Imported Convention"));
        QCOMPARE(rule.pattern, QStringLiteral("{year}-{month}-{day}_{sequence:3}"));
        // toConvention normalises the pattern itself, so 02d becomes 2 even when the object did
        // not come through the loader.
        QCOMPARE(ImportExportService::toConvention(parse(R"({"pattern":"{sequence:02d}"})")).pattern,
                 QStringLiteral("{sequence:2}"));
    }

    void toRecordsRefuseWrongKinds_data()
    {
        // Values of the wrong JSON kind are refused rather than converted: "true" as text is not
        // accepted for a boolean. Null is the exception seen above and counts as absent.
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("convention");
        QTest::newRow("number name") << R"({"name":5})" << false;
        QTest::newRow("number id") << R"({"id":3,"name":"N"})" << false;
        QTest::newRow("text favourite") << R"({"isFavorite":"true"})" << false;
        QTest::newRow("list fields") << R"({"fields":[1]})" << false;
        // The loader lets this shape through with no fields; the direct conversion tested here
        // must throw.
        QTest::newRow("text fields") << R"({"fields":"x"})" << false;
        QTest::newRow("rule number name") << R"({"name":5})" << true;
        QTest::newRow("rule number pattern") << R"({"pattern":3})" << true;
        QTest::newRow("rule object favourite") << R"({"isFavorite":{}})" << true;
    }

    void toRecordsRefuseWrongKinds()
    {
        QFETCH(QString, json);
        QFETCH(bool, convention);
        const Json object = Json::parse(json.toStdString());
        if (convention)
            QVERIFY_THROWS_EXCEPTION(JsonTypeError, ImportExportService::toConvention(object));
        else
            QVERIFY_THROWS_EXCEPTION(JsonTypeError, ImportExportService::toTemplate(object));
    }

    void zipImportTakesJsonFilesOnly()
    {
        // The folder entry, the text file and the inner archive must all be passed over. The inner
        // archive holds a JSON file, so opening it would add a payload.
        writeFile(dir + "/mixed.ZIP", zip_test_files::makeZip({
                                          {"a/one.json", R"({"name":"One","fields":{"XMP.Title":"1"}})"},
                                          {"folder/", {}},
                                          {"readme.txt", "not json"},
                                          {"two.JSON", R"({"name":"Two","pattern":"{sequence:3d}"})"},
                                          {"inner.zip", zip_test_files::makeZip({{"x.json", "{}"}})},
                                      }));
        // Uncompressed entries (method 0) are read as well as Deflate ones.
        writeFile(dir + "/stored.zip", zip_test_files::makeZip({{"s.json", R"({"name":"S","pattern":"x"})"}}, 0));
        // Confirms that the helper really stored the entry uncompressed, since the test would
        // otherwise prove nothing about method 0.
        QCOMPARE(zip_test_files::readZip(readFile(dir + "/stored.zip"))[0].method, 0);
        writeFile(dir + "/a.json", R"({"name":"A","fields":{}})");
        writeFile(dir + "/b.png", "not an image");
        // The file no-extension is never written, yet the import succeeds: names are filtered by
        // extension before anything is read.
        const auto payloads = load({"a.json", "b.png", "mixed.ZIP", "no-extension", "stored.zip"});
        // One from a.json, none from b.png, two from mixed.ZIP, none from no-extension and one
        // from stored.zip.
        QCOMPARE(payloads.size(), 4);
        QCOMPARE(textOf(payloads[3].json, "name"), QStringLiteral("S"));
        QCOMPARE(textOf(payloads[0].json, "name"), QStringLiteral("A"));
        QCOMPARE(payloads[1].kind, ImportItemKind::metadataTemplate);
        QCOMPARE(textOf(payloads[1].json, "name"), QStringLiteral("One"));
        QCOMPARE(payloads[2].kind, ImportItemKind::renameConvention);
        // The payload already holds the normalised pattern, 3 instead of 3d, before toConvention
        // sees it.
        QCOMPARE(textOf(payloads[2].json, "pattern"), QStringLiteral("{sequence:3}"));
    }

    void exportAllWritesEveryLibraryFile()
    {
        const QString root = dir + "/library";
        writeFile(root + "/Default/My_Template.json",
                  R"({"name":"My Template","isFavorite":false,"fields":{}})");
        // Two folder levels and an upper-case extension show that the search goes down the tree
        // and ignores case.
        writeFile(root + "/Sub/Deep/Item.JSON",
                  R"({"name":"Item","isFavorite":true,"fields":{"XMP.Title":"t"}})");
        writeFile(root + "/notes.txt", "not listed");
        QVERIFY(QDir().mkpath(root + "/Empty"));

        // ZIP time stamps move in steps of two seconds, so a recorded time can lie slightly before
        // the real one. The margin on both sides allows for that.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
        awaitTask(service->exportAllAsZip(dir + "/all.zip", root));
        const QDateTime after = QDateTime::currentDateTime().addSecs(2);

        const auto entries = zip_test_files::readZip(readFile(dir + "/all.zip"));
        QStringList names;
        for (const auto& entry : entries) {
            names << entry.name;
            // Entry names are paths relative to the library root, so they lead back to the source
            // file. The content must be copied unchanged, not parsed and written again.
            QCOMPARE(entry.bytes, readFile(root + "/" + entry.name));
            QCOMPARE(entry.method, 8); // Deflate
            QVERIFY2(entry.modified >= before && entry.modified <= after,
                     qPrintable(entry.modified.toString(Qt::ISODate)));
        }
        // Sorted because the order of entries in the archive is not part of what is promised. The
        // text file and the empty folder must be absent.
        names.sort();
        QCOMPARE(names, (QStringList{"Default/My_Template.json", "Sub/Deep/Item.JSON"}));

        // The exported archive has to be readable by the importer as it is.
        const auto payloads = load({"all.zip"});
        QCOMPARE(payloads.size(), 2);
        for (const auto& payload : payloads)
            QCOMPARE(payload.kind, ImportItemKind::metadataTemplate);
    }

    void exportAllOfAnEmptyLibrary()
    {
        QVERIFY(QDir().mkpath(dir + "/empty/Default"));
        awaitTask(service->exportAllAsZip(dir + "/empty.zip", dir + "/empty"));
        // Nothing but the end record of an archive with no entries.
        const QByteArray archive = readFile(dir + "/empty.zip");
        // An end record without a comment is 22 bytes long, so nothing else can be in the file.
        QCOMPARE(archive.size(), 22);
        QVERIFY(archive.startsWith(QByteArray("PK\x05\x06", 4)));
        // The four bytes from offset 8 are the two entry counts, for this disk and in total; both
        // must be zero.
        QCOMPARE(archive.mid(8, 4), QByteArray(4, '\0'));
        // A valid archive without entries gives an empty list, whereas a file of zero bytes named
        // .zip is a failure.
        QVERIFY(load({"empty.zip"}).isEmpty());
    }

    void badImportFilesFailTheWholeCall_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("failure");
        // Serves as the source for the truncated row, which keeps just the first half of its
        // bytes.
        const QByteArray goodZip = zip_test_files::makeZip({{"a.json", R"({"name":"A","fields":{}})"}});
        // The byte E9 is an accented e in Latin-1 but not valid UTF-8 at this place.
        QTest::newRow("invalid utf-8") << "latin1.json" << QByteArray("{\"name\":\"Caf\xe9\"}") << "state";
        QTest::newRow("json list") << "list.json" << QByteArray("[1, 2]") << "state";
        QTest::newRow("not json") << "broken.json" << QByteArray("{\"name\":") << "state";
        QTest::newRow("empty json file") << "empty.json" << QByteArray() << "state";
        // Readable JSON with a value of the wrong kind keeps its own exception type, so it can be
        // told from a file that cannot be parsed.
        QTest::newRow("number pattern") << "pattern.json" << QByteArray(R"({"pattern":3})") << "type";
        QTest::newRow("number type") << "type.json" << QByteArray(R"({"type":1,"fields":{}})") << "type";
        QTest::newRow("truncated zip") << "truncated.zip" << goodZip.left(goodZip.size() / 2) << "state";
        QTest::newRow("text as zip") << "text.zip" << QByteArray("hello, not an archive") << "state";
        QTest::newRow("empty zip file") << "nothing.zip" << QByteArray() << "state";
        QTest::newRow("list inside zip")
            << "list.zip" << zip_test_files::makeZip({{"a.json", "[]"}}) << "state";
        QTest::newRow("latin1 inside zip")
            << "latin1.zip" << zip_test_files::makeZip({{"a.json", "{\"name\":\"Caf\xe9\"}"}}) << "state";
        // The empty name tells the test to write no file, so that missing.json cannot be found.
        // Reading fails there, hence the platform error.
        QTest::newRow("missing file") << "" << QByteArray() << "platform";
    }

    void badImportFilesFailTheWholeCall()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        // A good file goes first to show that one bad file fails the call even after another was
        // readable.
        writeFile(dir + "/good.json", R"({"name":"Good","fields":{}})");
        if (!name.isEmpty())
            writeFile(dir + "/" + name, content);
        const QString bad = name.isEmpty() ? QStringLiteral("missing.json") : name;
        try {
            load({"good.json", bad});
            QFAIL("the import did not fail");
        } catch (...) {
            // Captured inside the handler, as the exception would no longer be current after it.
            const auto error = std::current_exception();
            QTEST(failureKind(error), "failure");
            QVERIFY(!errorText(error).isEmpty());
        }
    }

    // Deep input is refused by the parser with a clear reason, before anything walks it.
    void deeplyNestedImportsAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        const QByteArray deep = testing_support::nestedJsonLists(100'000);
        // The depth sits under a key that the import has no use for, so the limit must apply to
        // the whole text and not just to the parts that are read.
        const QByteArray unusedKey = "{\"name\":\"Deep\",\"fields\":{},\"extra\":" + deep + "}";
        const QByteArray inFields = "{\"name\":\"Deep\",\"fields\":{\"XMP.Title\":" + deep + "}}";
        QTest::newRow("unused key of a file") << "deep.json" << unusedKey;
        QTest::newRow("field value of a file") << "fields.json" << inFields;
        QTest::newRow("older shape") << "old.json" << "{\"name\":\"Old\",\"xmp\":{\"XMP:Title\":" + deep + "}}";
        // Sixty-four lists inside the outer object make 65 levels, one more than the limit of 64.
        QTest::newRow("65 levels") << "sixtyfive.json"
                                   << "{\"pattern\":\"x\",\"extra\":" + testing_support::nestedJsonLists(64) + "}";
        QTest::newRow("entry of an archive")
            << "deep.zip" << zip_test_files::makeZip({{"a.json", R"({"name":"A","fields":{}})"}, {"deep.json", unusedKey}});
    }

    void deeplyNestedImportsAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        writeFile(dir + "/" + name, content);
        try {
            load({name});
            QFAIL("the deep file was imported");
        } catch (const StateError& error) {
            QVERIFY2(error.message().contains("too deeply nested (more than 64 levels)"), qPrintable(error.message()));
            // For the archive the message may name the entry deep.json instead of the archive
            // itself; for plain files it must name the file.
            QVERIFY2(error.message().contains("deep.json") || error.message().contains(name),
                     qPrintable(error.message()));
        }
    }

    void zipBombIsRefused()
    {
        // 65 MiB of white space around a tiny object deflate to well under a megabyte.
        QByteArray huge(65 * 1024 * 1024, ' ');
        // The content stays valid JSON, so its size is the one reason left for refusing it.
        huge.replace(0, 2, "{}");
        const QByteArray bomb = zip_test_files::makeZip({{"bomb.json", huge}}, 1);
        huge.clear();
        // Shows that the archive itself is small, so the refusal has to come from the inflated
        // size and not from the file on disk.
        QVERIFY(bomb.size() < 1024 * 1024);
        writeFile(dir + "/bomb.zip", bomb);
        try {
            load({"bomb.zip"});
            QFAIL("the bomb was read");
        } catch (const StateError& error) {
            QVERIFY2(error.message().contains("larger than 4 MiB"), qPrintable(error.message()));
            QVERIFY2(error.message().contains("bomb.json"), qPrintable(error.message()));
        }
        // Entries that are not imported are never inflated.
        writeFile(
            dir + "/quiet.zip",
            zip_test_files::makeZip(
                {{"bomb.txt", QByteArray(65 * 1024 * 1024, ' ')}, {"a.json", R"({"pattern":"x"})"}}, 1));
        // The text entry is passed over by its name, so its 65 MiB count towards no limit and the
        // JSON entry is still imported.
        QCOMPARE(load({"quiet.zip"}).size(), 1);
    }

    // Inputs that used to escape as a foreign exception, hang, or cost gigabytes: each ends in a
    // clear error, before any large allocation.
    void hostileImportsAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        const auto zip = [](const QList<QPair<QString, QByteArray>>& entries) {
            return zip_test_files::makeZip(entries, 1);
        };
        // The text is correct JSON, but 1e400 lies far beyond the largest double, about 1.8e308.
        // The JSON library reports this as a range error and not as a parse error, yet it must
        // arrive as a StateError.
        const QByteArray tooLarge = R"({"a":1e400})";
        QTest::newRow("number beyond a double") << "huge.json" << tooLarge << "number overflow parsing '1e400'";
        QTest::newRow("number beyond a double in an archive")
            << "huge.zip" << zip({{"a.json", tooLarge}}) << "number overflow parsing '1e400'";
        // A damaged bzip2 stream made the system library spin for ever; no other method is read.
        QTest::newRow("bzip2 entry") << "bzip2.zip"
                                     << zip_test_files::withMethod(zip_test_files::makeZip({{"a.json", "BZh91AY&SY"}}, 0), 12)
                                     << "'a.json' in the ZIP archive is compressed with method 12; "
                                        "only stored and Deflate entries can be read";
        // The text value alone fills 4 MiB, so the few characters around it push the file over the
        // limit.
        QTest::newRow("file past 4 MiB")
            << "big.json" << "{\"name\":\"Big\",\"fields\":{\"XMP.Title\":\"" + QByteArray(4 * 1024 * 1024, 'x') + "\"}}"
            << "'big.json' is larger than 4 MiB";
        QTest::newRow("entry of 5 MiB of brackets")
            << "brackets.zip" << zip({{"a.json", QByteArray(5 * 1024 * 1024, '[')}}) << "larger than 4 MiB";
        // A million times three characters is about 3 million bytes, below the 4 MiB limit. The
        // limit on the number of values has to catch it.
        QTest::newRow("entry of a million empty lists")
            << "lists.zip" << zip({{"a.json", "{\"a\":[" + QByteArray("[],").repeated(1'000'000) + "[]]}"}})
            << "more than 100000 values";
        // Each entry holds 3500 KiB of text and passes the limit for one file. Four make 14000 KiB
        // and still fit into 16384; the fifth brings 17500 and goes over.
        QList<QPair<QString, QByteArray>> longTexts;
        for (int i = 0; i < 5; ++i)
            longTexts.append({QStringLiteral("t%1.json").arg(i),
                              "{\"name\":\"T\",\"fields\":{\"XMP.Title\":\"" + QByteArray(3500 * 1024, 'x') + "\"}}"});
        QTest::newRow("five entries of 3.5 MiB")
            << "texts.zip" << zip(longTexts) << "The files to import hold more than 16 MiB of JSON together";
        // Each entry has 90001 numbers, below 100000 for one file. Two entries stay near 180000,
        // and the third passes 250000, so the count has to run across entries.
        QList<QPair<QString, QByteArray>> manyValues;
        for (int i = 0; i < 3; ++i)
            manyValues.append({QStringLiteral("v%1.json").arg(i), "{\"a\":[" + QByteArray("0,").repeated(90'000) + "0]}"});
        QTest::newRow("three entries of 90000 values")
            << "values.zip" << zip(manyValues) << "The files to import hold more than 250000 JSON values together";
    }

    void hostileImportsAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        writeFile(dir + "/good.json", R"({"name":"Good","fields":{}})");
        writeFile(dir + "/" + name, content);
        content.clear();
        try {
            load({"good.json", name});
            QFAIL("the file was imported");
        } catch (const StateError& error) {
            QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
        }
    }

    void zipSizeBoundsAndLies()
    {
        const auto acceptAll = [](const QString&) { return true; };
        const QByteArray three = zip_test_files::makeZip({{"a.json", QByteArray(600, 'a')},
                                                          {"b.json", QByteArray(600, 'b')},
                                                          {"c.json", QByteArray(600, 'c')}});
        // The last two arguments bound one entry and the sum of all. Three entries of 600 bytes
        // make 1800, which fits 1000 and 2000.
        QCOMPARE(zip_archive::readEntries(three, acceptAll, 1000, 2000).size(), 3);
        // Each entry fits, but the sum of 1800 exceeds 1500.
        QVERIFY_THROWS_EXCEPTION(StateError, zip_archive::readEntries(three, acceptAll, 1000, 1500));
        // The sum fits easily; here a single entry of 600 exceeds 500.
        QVERIFY_THROWS_EXCEPTION(StateError, zip_archive::readEntries(three, acceptAll, 500, 5000));

        // An entry whose header understates what its data inflates to is refused, not read on.
        const QByteArray lying =
            zip_test_files::makeLyingZip("lie.json", QByteArray(4 * 1024 * 1024, ' '), 100);
        // The header claims 100 bytes for 4 MiB of data. That passes both bounds of 1000 below, so
        // the refusal has to come while inflating.
        QCOMPARE(zip_test_files::readZip(lying)[0].declaredSize, 100);
        QVERIFY_THROWS_EXCEPTION(StateError, zip_archive::readEntries(lying, acceptAll, 1000, 1000));
        QVERIFY_THROWS_EXCEPTION(StateError, ImportExportService::loadZipPayloads(lying));
    }

    void dialogsAskThePlatform()
    {
        // Queued answers are used up one per dialog.
        platform->fileDialogs->saveAnswers.push_back(QString(dir + "/out.json"));
        const auto chosen =
            awaitTask(service->chooseSavePath({"json"}, "Studio.json", "Export metadata template"));
        QCOMPARE(chosen, std::optional<QString>(dir + "/out.json"));
        QCOMPARE(platform->fileDialogs->requests.size(), 1);
        QCOMPARE(platform->fileDialogs->requests[0].title, QStringLiteral("Export metadata template"));
        QCOMPARE(platform->fileDialogs->requests[0].suggestedName, QStringLiteral("Studio.json"));
        QCOMPARE(platform->fileDialogs->requests[0].extensions, QStringList{"json"});
        // No answer is queued any more, which stands for a cancelled dialog and gives an empty
        // optional.
        QCOMPARE(
            awaitTask(service->chooseSavePath({"zip"}, "all_rename_rules.zip", "Export all rename rules")),
            std::nullopt);

        // The empty path in the middle must be dropped from the result.
        platform->fileDialogs->openAnswers.push_back({dir + "/a.json", "", dir + "/b.zip"});
        QCOMPARE(awaitTask(service->chooseImportFiles()), (QStringList{dir + "/a.json", dir + "/b.zip"}));
        // Refers into the list of requests, so it must not be used after the next dialog call,
        // which may move the entries.
        const auto& request = platform->fileDialogs->requests.last();
        QVERIFY(request.multiple);
        QCOMPARE(request.extensions, (QStringList{"json", "zip"}));
        // Without an answer the open dialog yields an empty list, not an error.
        QVERIFY(awaitTask(service->chooseImportFiles()).isEmpty());

        platform->fileDialogs->failToOpen = true;
        QVERIFY_THROWS_EXCEPTION(PlatformError, awaitTask(service->chooseImportFiles()));
    }

    void providerGivesOneInstance()
    {
        ServiceContainer container(platform->platform());
        auto& first = container.read(importExportServiceProvider);
        // Equal addresses prove that both reads return the same object and not two equal ones.
        QCOMPARE(&container.read(importExportServiceProvider), &first);
        // Queued on the platform that the container was built from, so the answer arrives only if
        // the provider wired the service to those dialogs.
        platform->fileDialogs->openAnswers.push_back({"x.json"});
        QCOMPARE(awaitTask(first.chooseImportFiles()), QStringList{"x.json"});
    }
};

QUILLMAR_TEST(ImportExportTest);
#include "import_export_test.moc"
