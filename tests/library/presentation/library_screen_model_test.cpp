/*
 * Drives the model of the Workflows page against real library files and checks the cards, files,
 * messages and stored settings that come of it. A test builds its own fixture, writes its library
 * files, lets waitForLoads read them in, then switches the kind shown (0 templates, 1 rules) and
 * runs an operation to its end. Answers for the file and page dialogs are queued before the
 * operation starts, because an empty queue counts as a dismissed dialog. Slots ending in _data
 * supply the rows for the slot of the same name, which runs once per row on a fresh fixture.
 * Several tests also read the catalogue and settings controllers from the same container, so a
 * change made on the page has to reach them too.
 */
#include "library_screen_fixture.h"

#include "features/library/application/library_catalog_controller.h"
#include "features/library/presentation/library_names.h"
#include "features/settings/application/app_settings_controller.h"
#include "services/import_export_service.h"
#include "state/providers.h"
#include "support/test_files.h"
#include "support/test_registry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using testing_support::readFile;
using testing_support::writeFile;

namespace {

// Reads the catalogue controller's state and not the page model's, so a test can tell whether an
// import or a copy made on the page has also reached the other list.
QStringList catalogTemplateNames(ServiceContainer& container)
{
    QStringList names;
    for (const auto& item : container.read(libraryCatalogControllerProvider).state().templates)
        names << item.name;
    return names;
}

// Both texts go into the JSON unescaped, so they must hold no quotes or backslashes. The
// two-argument arg() fills both places in one pass; a "%2" inside the name would therefore stay as
// it is.
QByteArray exportedTemplate(const QString& name, const QString& title = "T")
{
    return QStringLiteral(R"({"type":"metadataTemplate","name":"%1","fields":{"XMP.Title":"%2"}})")
        .arg(name, title)
        .toUtf8();
}

// at() and get() throw on a missing key or a value that is not a string, so a broken export cannot
// pass for an empty text.
QString textOf(const nlohmann::ordered_json& json, const char* key)
{
    return QString::fromStdString(json.at(key).get<std::string>());
}

} // namespace

// Lets the enum be a column type of the test data: importAsksAtEveryClash_data stores the answer
// in its rows and QFETCH takes it out again by type.
Q_DECLARE_METATYPE(ImportConflictAction)

class LibraryScreenModelTest : public QObject {
    Q_OBJECT

private slots:
    void labelsFollowTheKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("searchHint");
        QTest::addColumn<QString>("newButton");
        QTest::addColumn<QString>("emptyTitle");
        QTest::addColumn<QString>("emptyText");
        QTest::addColumn<QString>("emptyButton");
        QTest::newRow("metadata") << 0 << "Search Metadata Templates"
                                  << "New Template"
                                  << "No metadata templates yet"
                                  << "Create reusable metadata presets for titles, descriptions, keywords, "
                                     "copyright, and creators."
                                  << "Create Template";
        QTest::newRow("rename") << 1 << "Search Rename Rules"
                                << "New Rule"
                                << "No rename rules yet"
                                << "Create naming patterns that turn batches into predictable, organized "
                                   "filenames."
                                << "Create Rule";
    }

    // No library file is written here, so both kinds are empty and the texts of the empty state
    // apply. The QTEST lines compare with the column of the current row, which is why only the
    // kind is fetched by hand.
    void labelsFollowTheKind()
    {
        QFETCH(int, kind);
        LibraryScreenFixture fixture;
        fixture.waitForLoads();
        LibraryScreenModel& model = fixture.model();
        QCOMPARE(model.kind(), 0); // templates first, at every start
        QVERIFY(!model.favoritesOnly());
        // The spy starts after loading and just before setKind, so signals from the loads are not
        // counted. Setting kind 0 while 0 is shown must stay silent; setting 1 must emit at least
        // once.
        QSignalSpy changed(&model, &LibraryScreenModel::changed);
        model.setKind(kind);
        QCOMPARE(changed.isEmpty(), kind == 0);
        QTEST(model.searchHint(), "searchHint");
        QTEST(model.newButtonText(), "newButton");
        QTEST(model.emptyTitle(), "emptyTitle");
        QTEST(model.emptyText(), "emptyText");
        QTEST(model.emptyButtonText(), "emptyButton");
        QVERIFY(model.isEmpty());
        QCOMPARE(model.countText(), QStringLiteral("0 item(s)"));
        // "New" and the empty state's button open the editor of the kind shown, creating.
        model.createNew();
        QCOMPARE(fixture.dialogs().editors.size(), 1);
        QCOMPARE(fixture.dialogs().editors[0].first,
                 kind == 0 ? WorkflowKind::metadata : WorkflowKind::rename);
        // An empty id is what marks the editor as creating; a duplicated item is opened with its
        // own id instead.
        QCOMPARE(fixture.dialogs().editors[0].second, QString());
    }

    // Favourites come first and the rest follow by name with case ignored: beta leads as the only
    // favourite template, then Alpha, Calpe, gamma. The search drops outer spaces, ignores case
    // and matches inside a name, so "  ALP " finds Alpha and also Calpe. Search and filter must
    // both hold: beta is the favourite but has no "alp" in it, which leaves nothing.
    void searchAndFavouritesDecideTheCards_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("favoritesOnly");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("all templates") << 0 << "" << false << QStringList{"beta", "Alpha", "Calpe", "gamma"};
        QTest::newRow("search") << 0 << "  ALP " << false << QStringList{"Alpha", "Calpe"};
        QTest::newRow("favourites") << 0 << "" << true << QStringList{"beta"};
        QTest::newRow("favourites and search") << 0 << "alp" << true << QStringList{};
        QTest::newRow("rules") << 1 << "" << false << QStringList{"Best", "Plain"};
        QTest::newRow("rules, favourites") << 1 << "" << true << QStringList{"Best"};
    }

    // The files are written in neither the expected order nor a single folder, so the order of the
    // cards has to come from the model's sorting.
    void searchAndFavouritesDecideTheCards()
    {
        QFETCH(int, kind);
        QFETCH(QString, query);
        QFETCH(bool, favoritesOnly);
        QFETCH(QStringList, cards);
        LibraryScreenFixture fixture;
        fixture.writeTemplate("Default/gamma.json", "gamma");
        fixture.writeTemplate("Default/Alpha.json", "Alpha");
        fixture.writeTemplate("Trips/beta.json", "beta", true);
        fixture.writeTemplate("Default/Calpe.json", "Calpe");
        fixture.writeRule("Default/Plain.json", "Plain", "{title}");
        fixture.writeRule("Default/Best.json", "Best", "{year}", true);
        fixture.waitForLoads();
        LibraryScreenModel& model = fixture.model();
        // Attached before the kind, search and filter change, so that the tester checks the card
        // model's row signals and indexes during each of those updates and not just the final
        // rows.
        QAbstractItemModelTester tester(model.cards());
        model.setKind(kind);
        model.setSearchQuery(query);
        model.setFavoritesOnly(favoritesOnly);
        QCOMPARE(fixture.cardNames(), cards);
        QCOMPARE(model.isEmpty(), cards.isEmpty());
        QCOMPARE(model.countText(), QString::number(cards.size()) + " item(s)");
        // The other kind keeps its own search text.
        model.setKind(1 - kind);
        model.setFavoritesOnly(false);
        // With the filter off, only a search text could still narrow the other kind. Its full
        // count, 2 rules or 4 templates, shows that the query did not carry over: "  ALP " applied
        // to Best and Plain would leave no card.
        QCOMPARE(fixture.cardNames().size(), kind == 0 ? 2 : 4);
    }

    // A card names at most four fields and counts the others. Six fields give four chips and "+2";
    // exactly four give no extra chip, which is the edge between the two cases. Without fields a
    // single placeholder chip stands in, while the detail text still counts 0.
    void templateCards_data()
    {
        QTest::addColumn<QStringList>("fieldKeys");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<QString>("moreChip");
        const QStringList six{"XMP.Title",   "XMP.Description", "XMP.Keywords",
                              "XMP.Creator", "XMP.Copyright",   "XMP.Headline"};
        QTest::newRow("six fields") << six << "6 metadata field(s)" << six.mid(0, 4) << "+2";
        QTest::newRow("four fields") << six.mid(0, 4) << "4 metadata field(s)" << six.mid(0, 4) << "";
        QTest::newRow("one field") << six.mid(5) << "1 metadata field(s)" << six.mid(5) << "";
        QTest::newRow("no fields") << QStringList{} << "0 metadata field(s)" << QStringList{"No fields yet"}
                                   << "";
    }

    void templateCards()
    {
        QFETCH(QStringList, fieldKeys);
        LibraryScreenFixture fixture;
        fixture.writeTemplate("Default/Holiday.json", "Holiday", false, fieldKeys);
        fixture.waitForLoads();
        // value(0) gives a default row when the list is empty, so a template that failed to load
        // shows up as a failed comparison of the name and not as an access past the end.
        const LibraryCardRow row = fixture.model().cards()->rows().value(0);
        QCOMPARE(row.name, QStringLiteral("Holiday"));
        QTEST(row.detail, "detail");
        QTEST(row.chips, "chips");
        QTEST(row.moreChip, "moreChip");
        QVERIFY(!row.isDefault);
    }

    // The expected names fix the sample values and the formatting. The number after "sequence:" is
    // the width, so the first counter value is 001 with 3 and 01 with 2. The plain date tokens and
    // the "taken:" ones draw on different dates, 2026-05-01 and 2026-04-18, so mixing them up
    // fails a row. The extension is added although no pattern names it.
    void ruleCardsShowTheSampleName_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("sampleName");
        QTest::newRow("date, counter, author") << "{year}-{month}-{day}_{sequence:3}_{metadata:author}"
                                               << "2026-05-01_001_tobren_quillmar.jpg";
        QTest::newRow("time and title") << "{hour}{minute}{second}_{title}"
                                        << "103000_Sample.jpg";
        QTest::newRow("camera") << "{metadata:camera model}_{sequence:2}"
                                << "Sony_A7R_V_01.jpg";
        QTest::newRow("name and date taken") << "{filename}_{taken:year}-{taken:month}-{taken:day}"
                                             << "IMG_0001_2026-04-18.jpg";
        QTest::newRow("folder and camera's name") << "{folder}_{original}" << "Lisbon_IMG_0001.jpg";
    }

    // No photo is set up: the model must fill the pattern from sample values of its own. The card
    // shows the pattern unchanged as its detail, next to the name built from it.
    void ruleCardsShowTheSampleName()
    {
        QFETCH(QString, pattern);
        LibraryScreenFixture fixture;
        fixture.writeRule("Default/Rule.json", "Rule", pattern);
        fixture.waitForLoads();
        fixture.model().setKind(1);
        const LibraryCardRow row = fixture.model().cards()->rows().value(0);
        QCOMPARE(row.detail, pattern);
        QTEST(row.sampleName, "sampleName");
    }

    // A cell may be 440 wide at most and the gap is 12, so the widths sit on both sides of each
    // step. At 440 one cell still fits; at 441 there are two of (441 - 12) / 2 = 214.5. Two full
    // cells need 440 + 12 + 440 = 892, and 893 goes to three. At 1248 the three cells are (1248 -
    // 24) / 3 = 408 wide.
    void gridColumnsFromTheWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("narrow") << 300.0 << 1;
        QTest::newRow("one full cell") << 440.0 << 1;
        QTest::newRow("just wider") << 441.0 << 2;
        QTest::newRow("two full cells") << 892.0 << 2;
        QTest::newRow("just wider than two") << 893.0 << 3;
        QTest::newRow("window") << 1248.0 << 3;
    }

    // columnsFor and cellWidthFor are checked against each other, since a layout needs them to
    // agree on the number of columns. QCOMPARE compares doubles with a small tolerance, which the
    // widths that do not divide evenly by three need.
    void gridColumnsFromTheWidth()
    {
        QFETCH(double, width);
        QTEST(LibraryScreenModel::columnsFor(width), "columns");
        const int columns = LibraryScreenModel::columnsFor(width);
        const double cell = LibraryScreenModel::cellWidthFor(width);
        QVERIFY(cell <= 440.0);
        // The cells and their gaps fill the width exactly.
        QCOMPARE(cell * columns + 12 * (columns - 1), width);
    }

    // Numbering starts at 2, and "copy of holiday 2" already takes that number although it differs
    // in case and lies in another folder, so the copy becomes number 3. It is saved in Trips
    // beside its source, under its name with the spaces turned into underscores, and it does not
    // inherit the favourite flag.
    void duplicateSavesACopyAndOpensItsEditor()
    {
        LibraryScreenFixture fixture;
        fixture.writeTemplate("Trips/Holiday.json", "Holiday", true, {"XMP.Title", "XMP.Creator"});
        fixture.writeTemplate("Default/copy_of_holiday_2.json", "copy of holiday 2");
        fixture.waitForLoads();
        fixture.run(fixture.model().actionTask(fixture.keyOf("Holiday"), "duplicate"));
        QCOMPARE(fixture.filesBelow(fixture.templateRoot()),
                 (QStringList{"Default/copy_of_holiday_2.json", "Trips/Copy_of_Holiday_3.json",
                              "Trips/Holiday.json"}));
        const auto copy = nlohmann::ordered_json::parse(
            readFile(fixture.templateRoot() + "/Trips/Copy_of_Holiday_3.json").toStdString());
        QCOMPARE(textOf(copy, "name"), QStringLiteral("Copy of Holiday 3"));
        QCOMPARE(copy["isFavorite"].get<bool>(), false);
        QCOMPARE(int(copy["fields"].size()), 2);
        QCOMPARE(fixture.dialogs().editors.size(), 1);
        // The id handed to the editor is the file name without ".json", not the display name; the
        // lookup further down finds the stored copy by it.
        QCOMPARE(fixture.dialogs().editors[0].second, QStringLiteral("Copy_of_Holiday_3"));
        // The catalogue of the selectors has it at once.
        QVERIFY(catalogTemplateNames(fixture.container()).contains("Copy of Holiday 3"));
        QVERIFY(fixture.dialogs().snacks.isEmpty());

        // The editor renames the copy: its file follows, the old one goes.
        auto& templates = fixture.container().read(templateLibraryControllerProvider);
        // If no item has that id, this stays a default template and the name check after the loop
        // fails before anything is saved.
        MetadataTemplate stored;
        for (const auto& item : templates.state().items) {
            if (item.id == fixture.dialogs().editors[0].second)
                stored = item;
        }
        QCOMPARE(stored.name, QStringLiteral("Copy of Holiday 3"));
        // The second argument is the id the item had before the rename. It ties the new name to
        // the existing file, so Trips ends up with Autumn.json in place of Copy_of_Holiday_3.json
        // and not with both.
        fixture.run(templates.save(stored.copyWith({.name = "Autumn"}), stored.id));
        QCOMPARE(fixture.filesBelow(fixture.templateRoot()),
                 (QStringList{"Default/copy_of_holiday_2.json", "Trips/Autumn.json", "Trips/Holiday.json"}));
    }

    void duplicateOfARuleKeepsItsPattern()
    {
        LibraryScreenFixture fixture;
        fixture.writeRule("Default/Dated.json", "Dated", "{year}_{sequence:2}", true);
        fixture.waitForLoads();
        fixture.model().setKind(1);
        fixture.run(fixture.model().actionTask(fixture.keyOf("Dated"), "duplicate"));
        // By name alone the copy would sort first. Dated leads because it is a favourite and the
        // copy is not, which also makes row 1 below the copy.
        QCOMPARE(fixture.cardNames(), (QStringList{"Dated", "Copy of Dated 2"}));
        QCOMPARE(fixture.model().cards()->rows().value(1).detail, QStringLiteral("{year}_{sequence:2}"));
        QCOMPARE(fixture.dialogs().editors.value(0).first, WorkflowKind::rename);
    }

    void deleteAsksFirstAndClearsTheDefault_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("template, cancelled") << 0 << false;
        QTest::newRow("template, confirmed") << 0 << true;
        QTest::newRow("rule, cancelled") << 1 << false;
        QTest::newRow("rule, confirmed") << 1 << true;
    }

    // A template and a rule share the name Studio, and so the id, in every row. Question, file and
    // default id therefore have to be those of the kind shown. Cancelling must leave all three
    // untouched: the card, the file and the default setting.
    void deleteAsksFirstAndClearsTheDefault()
    {
        QFETCH(int, kind);
        QFETCH(bool, confirmed);
        LibraryScreenFixture fixture;
        fixture.writeTemplate("Default/Studio.json", "Studio");
        fixture.writeRule("Default/Studio.json", "Studio", "{year}");
        fixture.waitForLoads();
        // Held as a reference to the controller, so that the state() calls after the deletion see
        // the new settings and not those from before it.
        auto& settings = fixture.container().read(appSettingsControllerProvider);
        fixture.run(kind == 0 ? settings.setDefaultTemplateId("Studio")
                              : settings.setDefaultConventionId("Studio"));
        LibraryScreenModel& model = fixture.model();
        model.setKind(kind);
        QVERIFY(model.cards()->rows().value(0).isDefault);
        fixture.dialogs().deleteAnswers.push_back(confirmed);
        fixture.run(model.actionTask(fixture.keyOf("Studio"), "delete"));
        QCOMPARE(fixture.dialogs().deleteQuestions,
                 QStringList{kind == 0 ? "Delete template \"Studio\"?" : "Delete rename rule \"Studio\"?"});
        const QString root = kind == 0 ? fixture.templateRoot() : fixture.ruleRoot();
        QCOMPARE(fixture.filesBelow(root), confirmed ? QStringList{} : QStringList{"Default/Studio.json"});
        const auto defaultId =
            kind == 0 ? settings.state().defaultTemplateId : settings.state().defaultConventionId;
        // A cleared default is an optional without a value, not one holding an empty id.
        QCOMPARE(defaultId, confirmed ? std::nullopt : std::optional<QString>("Studio"));
        QCOMPARE(fixture.cardNames().isEmpty(), confirmed);
        QVERIFY(fixture.dialogs().snacks.isEmpty());
    }

    void setDefaultSaysSo_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("template") << 0 << "\"Studio\" is now the default metadata template.";
        QTest::newRow("rule") << 1 << "\"Studio\" is now the default naming convention.";
    }

    // The message must appear in both rounds, so setting an unchanged default may not return early
    // without a word. The id is then read from the settings themselves, as the card's flag alone
    // would not show that the choice was stored.
    void setDefaultSaysSo()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        LibraryScreenFixture fixture;
        fixture.writeTemplate("Default/Studio.json", "Studio");
        fixture.writeRule("Default/Studio.json", "Studio", "{year}");
        fixture.waitForLoads();
        fixture.model().setKind(kind);
        // Choosing the current default again says so again.
        for (int round = 1; round <= 2; ++round)
            fixture.run(fixture.model().actionTask(fixture.keyOf("Studio"), "setDefault"));
        QCOMPARE(fixture.dialogs().snacks, (QStringList{message, message}));
        QVERIFY(fixture.model().cards()->rows().value(0).isDefault);
        const auto& settings = fixture.container().read(appSettingsControllerProvider).state();
        QCOMPARE(kind == 0 ? settings.defaultTemplateId : settings.defaultConventionId,
                 std::optional<QString>("Studio"));
    }

    // The places are the usual Default folder, the bare root of the library and a folder two
    // levels down, so an item's folder must be kept whether it has none, one or several parts.
    void favouriteToggleKeepsTheItemWhereItLies_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("default folder") << "Default/Loose.json";
        QTest::newRow("root of the library") << "Loose.json";
        QTest::newRow("sub-folder") << "Clients/Acme/Loose.json";
    }

    void favouriteToggleKeepsTheItemWhereItLies()
    {
        QFETCH(QString, file);
        LibraryScreenFixture fixture;
        fixture.writeTemplate(file, "Loose");
        fixture.waitForLoads();
        fixture.run(fixture.model().toggleFavoriteTask(fixture.keyOf("Loose")));
        // The listing must hold just this one path, so saving the flag may neither move the file
        // to Default nor leave a second copy there.
        QCOMPARE(fixture.filesBelow(fixture.templateRoot()), QStringList{file});
        QVERIFY(fixture.model().cards()->rows().value(0).isFavorite);
        QVERIFY(
            fixture.container().read(libraryCatalogControllerProvider).state().templates.value(0).isFavorite);
        fixture.run(fixture.model().toggleFavoriteTask(fixture.keyOf("Loose")));
        QVERIFY(!fixture.model().cards()->rows().value(0).isFavorite);
        // And it can be deleted where it lies.
        fixture.dialogs().deleteAnswers.push_back(true);
        fixture.run(fixture.model().actionTask(fixture.keyOf("Loose"), "delete"));
        QCOMPARE(fixture.filesBelow(fixture.templateRoot()), QStringList{});
    }

    // "studio" clashes with "Studio" because case is ignored. Keeping both stores a numbered item
    // in Default, here studio_2.json, even though the found item lies in Clients; replacing stays
    // in Clients. The last two rows clash by file name only: "My Studio" and "My_Studio" are
    // different names, but both lead to My_Studio.json.
    void importAsksAtEveryClash_data()
    {
        QTest::addColumn<QString>("importedName");
        QTest::addColumn<ImportConflictAction>("answer");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("message");
        QTest::newRow("skip") << "studio" << ImportConflictAction::cancel
                              << QStringList{"Clients/Studio.json"}
                              << "0 metadata templates imported (1 skipped)";
        QTest::newRow("keep both") << "studio" << ImportConflictAction::keepBoth
                                   << QStringList{"Clients/Studio.json", "Default/studio_2.json"}
                                   << "1 metadata templates imported";
        // Replaced in the found item's folder, under the new name's file.
        QTest::newRow("replace") << "studio" << ImportConflictAction::replace
                                 << QStringList{"Clients/studio.json"} << "1 metadata templates imported";
        // "My Studio" is stored as My_Studio.json: a name giving that file name clashes too.
        QTest::newRow("same file name, keep both")
            << "My_Studio" << ImportConflictAction::keepBoth
            << QStringList{"Clients/Studio.json", "Default/My_Studio.json", "Default/My_Studio_2.json"}
            << "1 metadata templates imported";
        // Old and new item share one file name here, so the list of files is the same as before
        // the import. The count of 1 in the message is what tells this row from a skipped import.
        QTest::newRow("same file name, replace")
            << "My_Studio" << ImportConflictAction::replace
            << QStringList{"Clients/Studio.json", "Default/My_Studio.json"}
            << "1 metadata templates imported";
    }

    // The question must name the imported item as it is spelled in its file, not the library item
    // it clashes with.
    void importAsksAtEveryClash()
    {
        QFETCH(QString, importedName);
        QFETCH(ImportConflictAction, answer);
        QFETCH(QString, message);
        LibraryScreenFixture fixture;
        fixture.writeTemplate("Clients/Studio.json", "Studio");
        // Present only for the rows that need it, so the "studio" rows have a single possible
        // clash and the listing in their column stays complete.
        if (importedName == "My_Studio")
            fixture.writeTemplate("Default/My_Studio.json", "My Studio");
        fixture.waitForLoads();
        const QString file = fixture.tempPath("import.json");
        writeFile(file, exportedTemplate(importedName, "imported"));
        fixture.fileDialogs().openAnswers.push_back({file});
        fixture.dialogs().conflictAnswers.push_back(answer);
        fixture.run(fixture.model().importTask());
        QCOMPARE(fixture.dialogs().conflictQuestions, QStringList{"template: " + importedName});
        QTEST(fixture.filesBelow(fixture.templateRoot()), "files");
        QCOMPARE(fixture.dialogs().snacks, QStringList{message});
        // The catalogue follows at once.
        QCOMPARE(catalogTemplateNames(fixture.container()).size(), fixture.cardNames().size());
    }

    // The page shows templates, so the rule in the same selection is counted as skipped. It raises
    // no question and is not stored in the rule folder either. One queued answer stands for one
    // dialog and holds all the files chosen in it.
    void importCountsOtherKindsAsSkipped()
    {
        LibraryScreenFixture fixture;
        fixture.waitForLoads();
        const QString templateFile = fixture.tempPath("t.json");
        const QString ruleFile = fixture.tempPath("r.json");
        writeFile(templateFile, exportedTemplate("New one"));
        writeFile(ruleFile, R"({"type":"renameConvention","name":"R","pattern":"{year}"})");
        fixture.fileDialogs().openAnswers.push_back({templateFile, ruleFile});
        fixture.run(fixture.model().importTask());
        QCOMPARE(fixture.dialogs().snacks, QStringList{"1 metadata templates imported (1 skipped)"});
        QCOMPARE(fixture.cardNames(), QStringList{"New one"});
        QCOMPARE(fixture.filesBelow(fixture.ruleRoot()), QStringList{});
        QVERIFY(fixture.dialogs().conflictQuestions.isEmpty());
    }

    // The library starts empty, so the only possible clash is between the two files. The second
    // item must therefore be checked against a list that already includes the first: "twin" meets
    // "Twin" and becomes "twin 2". Neither file has a "type", and on the rules page both are still
    // taken as rules.
    void twoItemsOfOneImportWithTheSameNameClash()
    {
        LibraryScreenFixture fixture;
        fixture.waitForLoads();
        fixture.model().setKind(1);
        const QString file = fixture.tempPath("rules.json");
        writeFile(fixture.tempPath("a.json"), R"({"name":"Twin","pattern":"{year}"})");
        writeFile(fixture.tempPath("b.json"), R"({"name":"twin","pattern":"{month}"})");
        fixture.fileDialogs().openAnswers.push_back({fixture.tempPath("a.json"), fixture.tempPath("b.json")});
        fixture.dialogs().conflictAnswers.push_back(ImportConflictAction::keepBoth);
        fixture.run(fixture.model().importTask());
        QCOMPARE(fixture.dialogs().conflictQuestions, QStringList{"rename rule: twin"});
        QCOMPARE(fixture.cardNames(), (QStringList{"Twin", "twin 2"}));
        QCOMPARE(fixture.dialogs().snacks, QStringList{"2 rename rules imported"});
    }

    // The three recorded requests prove that each operation did open its dialog and stopped
    // because of the cancel, not before it.
    void cancelledDialogsEndQuietly()
    {
        LibraryScreenFixture fixture;
        fixture.writeTemplate("Default/Studio.json", "Studio");
        fixture.waitForLoads();
        // No answers queued: every file dialog is cancelled.
        fixture.run(fixture.model().importTask());
        fixture.run(fixture.model().exportAllTask());
        fixture.run(fixture.model().actionTask(fixture.keyOf("Studio"), "export"));
        QCOMPARE(fixture.fileDialogs().requests.size(), 3);
        QVERIFY(fixture.dialogs().snacks.isEmpty());
        // entryList does not go into sub-folders, so this looks for an archive or export left at
        // the top of the folder; the library files have their own check after it.
        QCOMPARE(QDir(fixture.tempPath("")).entryList(QStringList{"*.zip", "*.json"}, QDir::Files),
                 QStringList{});
        QCOMPARE(fixture.filesBelow(fixture.templateRoot()), QStringList{"Default/Studio.json"});
    }

    void exportOfOneItem_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("template") << 0 << "Export metadata template"
                                  << "Template exported: out.json";
        QTest::newRow("rule") << 1 << "Export rename rule"
                              << "Rename rule exported: out.json";
    }

    // The suggested file name replaces the colon, the space and the slash by one underscore each,
    // so "Studio: A/B" gives Studio__A_B. Inside the JSON the name stays as the user wrote it,
    // with the type of its kind and the favourite flag. The message shows just the file name, not
    // the whole path.
    void exportOfOneItem()
    {
        QFETCH(int, kind);
        LibraryScreenFixture fixture;
        fixture.writeTemplate("Default/Studio__A_B.json", "Studio: A/B", true);
        fixture.writeRule("Default/Studio__A_B.json", "Studio: A/B", "{year}", true);
        fixture.waitForLoads();
        fixture.model().setKind(kind);
        const QString path = fixture.tempPath("out.json");
        fixture.fileDialogs().saveAnswers.push_back(path);
        fixture.run(fixture.model().actionTask(fixture.keyOf("Studio: A/B"), "export"));
        const FileDialogOptions asked = fixture.fileDialogs().requests.value(0);
        QTEST(asked.title, "title");
        // The suggested name is a usable file name.
        QCOMPARE(asked.suggestedName, QStringLiteral("Studio__A_B.json"));
        QCOMPARE(asked.extensions, QStringList{"json"});
        QTEST(fixture.dialogs().snacks.value(0), "message");
        const auto written = nlohmann::ordered_json::parse(readFile(path).toStdString());
        QCOMPARE(textOf(written, "type"),
                 kind == 0 ? QStringLiteral("metadataTemplate") : QStringLiteral("renameConvention"));
        QCOMPARE(textOf(written, "name"), QStringLiteral("Studio: A/B"));
        QCOMPARE(written["isFavorite"].get<bool>(), true);
    }

    void exportAllThenImportKeepingBoth_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("exportMessage");
        QTest::addColumn<QString>("importMessage");
        QTest::newRow("templates") << 0 << "all_metadata_templates.zip"
                                   << "Exported metadata templates: mine.zip"
                                   << "2 metadata templates imported";
        QTest::newRow("rules") << 1 << "all_rename_rules.zip"
                               << "Exported rename rules: mine.zip"
                               << "2 rename rules imported";
    }

    // Exports a whole kind and imports the archive into the same library, so both items clash with
    // themselves and two answers are queued. Search "A" and the favourites filter together match
    // no item, A being no favourite and B having no "a", so an archive built from the shown cards
    // would be empty and not hold 2.
    void exportAllThenImportKeepingBoth()
    {
        QFETCH(int, kind);
        LibraryScreenFixture fixture;
        fixture.writeTemplate("Default/A.json", "A");
        fixture.writeTemplate("Trips/B.json", "B", true);
        fixture.writeRule("Default/A.json", "A", "{year}");
        fixture.writeRule("Trips/B.json", "B", "{month}", true);
        fixture.waitForLoads();
        LibraryScreenModel& model = fixture.model();
        model.setKind(kind);
        // Neither the search nor the filter narrows the archive.
        model.setSearchQuery("A");
        model.setFavoritesOnly(true);
        const QString path = fixture.tempPath("mine.zip");
        fixture.fileDialogs().saveAnswers.push_back(path);
        fixture.run(model.exportAllTask());
        QTEST(fixture.fileDialogs().requests.value(0).suggestedName, "archive");
        QTEST(fixture.dialogs().snacks.value(0), "exportMessage");
        QCOMPARE(ImportExportService::loadZipPayloads(readFile(path)).size(), 2);

        // Search and filter are cleared so that cardNames at the end lists the whole library.
        model.setSearchQuery("");
        model.setFavoritesOnly(false);
        fixture.fileDialogs().openAnswers.push_back({path});
        fixture.dialogs().conflictAnswers = {ImportConflictAction::keepBoth, ImportConflictAction::keepBoth};
        fixture.run(model.importTask());
        // Index 1, because the message of the export is still at index 0.
        QTEST(fixture.dialogs().snacks.value(1), "importMessage");
        const QString root = kind == 0 ? fixture.templateRoot() : fixture.ruleRoot();
        // Nothing lost: the originals stay where they were, the copies come beside them.
        QCOMPARE(fixture.filesBelow(root),
                 (QStringList{"Default/A.json", "Default/A_2.json", "Default/B_2.json", "Trips/B.json"}));
        // B leads as a favourite, while B 2 sorts by name among the others: the copy made by the
        // import is not a favourite, although its source is.
        QCOMPARE(fixture.cardNames(), (QStringList{"B", "A", "A 2", "B 2"}));
    }

    void failuresBecomeMessages()
    {
        LibraryScreenFixture fixture;
        fixture.writeTemplate("Default/Studio.json", "Studio");
        fixture.waitForLoads();
        // The chosen folder does not exist: the export fails and says why.
        fixture.fileDialogs().saveAnswers.push_back(fixture.tempPath("missing/out.json"));
        // runAction hands back nothing to wait for, unlike the actionTask calls elsewhere, so the
        // next line has to keep the event loop running until the message arrives.
        fixture.model().runAction(fixture.keyOf("Studio"), "export");
        QTRY_COMPARE(fixture.dialogs().snacks.size(), 1);
        QVERIFY2(fixture.dialogs().snacks[0].contains("out.json"), qPrintable(fixture.dialogs().snacks[0]));
    }

    // The search for a free name begins with the number 2 even when the base itself is free, so
    // callers use it only when they want a numbered name. A number is passed over when the name is
    // taken or when the file name made from it is among the ids, both with case ignored: "My
    // Studio 2" would be stored as My_Studio_2, which meets "my_studio_2", so 3 is next.
    void namesOfCopiesAndImports_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("result");
        QTest::newRow("base alone is never used")
            << "Copy of Holiday" << QStringList{} << QStringList{} << "Copy of Holiday 2";
        QTest::newRow("taken, case ignored")
            << "Copy of Holiday" << QStringList{"copy of holiday 2"} << QStringList{} << "Copy of Holiday 3";
        QTest::newRow("file name taken")
            << "My Studio" << QStringList{} << QStringList{"my_studio_2"} << "My Studio 3";
    }

    void namesOfCopiesAndImports()
    {
        QFETCH(QString, base);
        QFETCH(QStringList, names);
        QFETCH(QStringList, ids);
        QTEST(library_names::resolveImportedName(base, names, ids), "result");
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so its moc code has to be included here,
// after the definition.
QUILLMAR_TEST(LibraryScreenModelTest);
#include "library_screen_model_test.moc"
