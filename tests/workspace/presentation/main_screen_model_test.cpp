/*
 * Tests the main screen's model on top of a fixture that supplies real settings, a library
 * catalogue and a photo browser working on files. A typical test waits for the first loads, builds
 * a MainScreenModel, acts through the model or the services beneath it, and checks both the
 * resulting properties and the signals sent on the way. Spies are attached after the setup, so
 * they count only the step under test. Tasks are awaited where the call returns one; settings
 * written in the background are polled instead.
 */
#include "app/quillmar_metadata_app.h"
#include "features/library/application/library_catalog_controller.h"
#include "features/workspace/presentation/main_screen_model.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "support/await_task.h"
#include "support/library_item_files.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "workspace_fixture.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <memory>

using namespace testing_support;

namespace {

// Each entry is an id, a name and optionally a favourite mark. The tests refer to these ids and to
// their positions, so adding or reordering items changes the expected indexes.
const QList<WorkspaceFixture::LibraryItem> templates{{"t-alpha", "Alpha"}, {"t-beta", "Beta"}};
const QList<WorkspaceFixture::LibraryItem> templatesWithFavourite{{"t-alpha", "Alpha"}, {"t-beta", "Beta", true}};
const QList<WorkspaceFixture::LibraryItem> rules{{"r-date", "By date"}, {"r-seq", "Sequence"}};

QStringList photoNames(MainScreenModel& model)
{
    // Reads the names in row order, so comparing the list checks the order of the photos as well
    // as their presence.
    QStringList names;
    for (const PhotoRow& row : model.photos()->rows())
        names << row.fileName;
    return names;
}

} // namespace

class MainScreenModelTest : public QObject {
    Q_OBJECT

private slots:
    void effectiveIds_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("defaultId");
        QTest::addColumn<QString>("effective");
        QTest::addColumn<int>("index");
        QTest::newRow("nothing chosen, no default") << "" << "" << "" << -1;
        QTest::newRow("default only") << "" << "2" << "2" << 1;
        QTest::newRow("choice over default") << "1" << "2" << "1" << 0;
        // The fallback leads to the default's index too, so the selector shows the item that will
        // be used and not the missing one.
        QTest::newRow("choice of a missing item falls back") << "gone" << "2" << "2" << 1;
        QTest::newRow("missing default is no choice") << "" << "gone" << "" << -1;
    }
    // The same rules for templates and rename rules; "1"/"2" stand for the first/second item.
    void effectiveIds()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, defaultId);
        WorkspaceFixture fixture(templates, rules);
        // The catalogue has to be loaded first: an id counts only when its item is in the
        // catalogue, and here that must not depend on timing.
        fixture.waitForLoads();
        // Translates the table's tokens so that one row serves both kinds: "2" becomes t-beta for
        // templates and r-seq for rules. An empty string and "gone" pass through unchanged, as no
        // choice and as an unknown id.
        const auto resolve = [](const QString& token, const QString& first, const QString& second) {
            return token == "1" ? first : token == "2" ? second : token;
        };
        // The defaults are stored before the model exists, so this also checks that a new model
        // picks up settings that are already there.
        if (!defaultId.isEmpty()) {
            awaitTask(fixture.settings().setDefaultTemplateId(resolve(defaultId, "t-alpha", "t-beta")));
            awaitTask(fixture.settings().setDefaultConventionId(resolve(defaultId, "r-date", "r-seq")));
        }
        MainScreenModel model(mainScreenSources(fixture.container()), fixture.messages());
        model.setSelectedTemplateId(resolve(chosen, "t-alpha", "t-beta"));
        model.setSelectedConventionId(resolve(chosen, "r-date", "r-seq"));
        QFETCH(QString, effective);
        QCOMPARE(model.effectiveTemplateId(), resolve(effective, "t-alpha", "t-beta"));
        QCOMPARE(model.effectiveConventionId(), resolve(effective, "r-date", "r-seq"));
        // The index is compared for both selectors. It belongs to the effective id, so a choice of
        // "gone" with a default of "2" gives 1 and not -1.
        QTEST(model.effectiveTemplateIndex(), "index");
        QTEST(model.effectiveConventionIndex(), "index");
    }

    void selectorsListTheCatalogue()
    {
        // The favourite is given second, so the order expected below can only come from sorting.
        WorkspaceFixture fixture(templatesWithFavourite, rules);
        fixture.waitForLoads();
        MainScreenModel model(mainScreenSources(fixture.container()), fixture.messages());
        QAbstractItemModelTester tester(model.templateChoices(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList labels;
        for (const WorkflowChoiceRow& row : model.templateChoices()->rows())
            labels << row.label;
        // Catalogue order: favourites first.
        QCOMPARE(labels, (QStringList{QString::fromUtf8("\u2605 Beta"), "Alpha"}));
        QCOMPARE(model.conventionChoices()->rowCount(), 2);
    }

    void deletedChoiceFallsBackToDefault()
    {
        WorkspaceFixture fixture(templates, rules);
        fixture.waitForLoads();
        awaitTask(fixture.settings().setDefaultTemplateId(QStringLiteral("t-alpha")));
        MainScreenModel model(mainScreenSources(fixture.container()), fixture.messages());
        // The choice must differ from the default, or losing it would not show in the effective
        // id.
        model.setSelectedTemplateId("t-beta");
        QCOMPARE(model.effectiveTemplateId(), QStringLiteral("t-beta"));

        // Created after the choice was made, so the spy counts only the change caused by the
        // deletion.
        QSignalSpy idChanged(&model, &MainScreenModel::effectiveTemplateIdChanged);
        // The file goes directly from disk, without the catalogue being told; the refresh is what
        // discovers that the item is missing.
        QVERIFY(QFile::remove(fixture.container().platform().directories->documentsDir() +
                              "/metadata_templates/t-beta.json"));
        awaitTask(fixture.catalog().refresh());
        QCOMPARE(model.effectiveTemplateId(), QStringLiteral("t-alpha"));
        QCOMPARE(model.effectiveTemplateIndex(), 0);
        // A refresh that first cleared the list and then filled it could pass through an empty id
        // and signal twice; a single signal rules that out.
        QCOMPARE(idChanged.size(), 1);
        // The choice itself is kept: it is screen state, and the item may come back.
        QCOMPARE(model.selectedTemplateId(), QStringLiteral("t-beta"));
    }

    void layoutFollowsTheBody_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<QString>("placement");
        QTest::addColumn<double>("panelWidth");
        QTest::addColumn<double>("panelHeight");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QString>("pickText");
        QTest::newRow("1000x700") << 1000.0 << 700.0 << "none" << 0.0 << 0.0 << false << "Pick Photos";
        QTest::newRow("1000x800") << 1000.0 << 800.0 << "below" << 0.0 << 220.0 << false << "Pick Photos";
        QTest::newRow("1300x700") << 1300.0 << 700.0 << "right" << 380.0 << 0.0 << false << "Pick Photos";
        QTest::newRow("1100x650") << 1100.0 << 650.0 << "right" << 320.0 << 0.0 << true << "Pick";
    }
    void layoutFollowsTheBody()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        WorkspaceFixture fixture;
        MainScreenModel model(mainScreenSources(fixture.container()), fixture.messages());
        // Starting from 1400x900 gives a known state, with the panel on the right and no compact
        // mode, from which the signals can be predicted.
        model.setBodyWidth(1400);
        model.setBodyHeight(900);
        QSignalSpy placementChanged(&model, &MainScreenModel::sidePanelPlacementChanged);
        QSignalSpy compactChanged(&model, &MainScreenModel::compactChanged);
        // Width and height arrive one after the other, so the layout passes through a state in
        // between. Going to 1000x700 it is first 1000x900 with the panel below, and only then has
        // no panel.
        model.setBodyWidth(width);
        model.setBodyHeight(height);
        QTEST(model.sidePanelPlacement(), "placement");
        QTEST(model.sidePanelWidth(), "panelWidth");
        QTEST(model.sidePanelHeight(), "panelHeight");
        QTEST(model.compact(), "compact");
        QTEST(model.pickButtonText(), "pickText");
        QCOMPARE(model.gridSizeControlWidth(), model.compact() ? 170.0 : 230.0);
        // Because of that state in between the placement may signal more than once, so the check
        // asks only whether it signalled: it stays silent when the panel ends on the right.
        QCOMPARE(placementChanged.isEmpty(), model.sidePanelPlacement() == "right");
        // Compact can be counted exactly, since the one compact row, 1100x650, becomes compact
        // only when the height is set.
        QCOMPARE(compactChanged.size(), model.compact() ? 1 : 0);
    }

    void gridFollowsSizeAndWidth_data()
    {
        QTest::addColumn<double>("gridSize");
        QTest::addColumn<double>("areaWidth");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("tileWidth");
        QTest::newRow("default 220") << 220.0 << 1000.0 << "Small+" << 5 << 193.6;
        // 1000 / 175.5 is 5.7, so there are 6 columns with 5 gaps, and each tile gets 960 / 6 =
        // 160.
        QTest::newRow("167.5") << 167.5 << 1000.0 << "Small+" << 6 << (1000.0 - 40.0) / 6;
        QTest::newRow("narrow area") << 250.0 << 100.0 << "Medium" << 1 << 100.0;
        // The size is raised to 140 before the columns are counted: 1000 / 148 gives 7 columns,
        // where 100 would have given 10.
        QTest::newRow("stored below range") << 100.0 << 1000.0 << "Small" << 7 << (1000.0 - 48.0) / 7;
    }
    void gridFollowsSizeAndWidth()
    {
        QFETCH(double, gridSize);
        QFETCH(double, areaWidth);
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        MainScreenModel model(mainScreenSources(fixture.container()), fixture.messages());
        QSignalSpy labelChanged(&model, &MainScreenModel::gridSizeLabelChanged);
        model.setPhotoAreaWidth(areaWidth);
        model.setGridSize(gridSize);
        // setGridSize returns without waiting, so the state is polled. What arrives there is
        // already limited to 140 to 360; a request for 100 is held as 140.
        QTRY_COMPARE(fixture.settings().state().photoGridSize, std::clamp(gridSize, 140.0, 360.0));
        QTEST(model.gridSizeLabel(), "label");
        QTEST(model.gridColumns(), "columns");
        QFETCH(double, tileWidth);
        QVERIFY(qFuzzyCompare(model.gridTileWidth(), tileWidth));
        QVERIFY(qFuzzyCompare(model.gridTileHeight(), tileWidth / 0.82));
        // The label is Small+ at the start. A new size such as 167.5 that keeps this label must
        // not signal a label change, although the tiles do change.
        QCOMPARE(labelChanged.isEmpty(), model.gridSizeLabel() == "Small+");
    }

    // Each kind of change signals what it changed and nothing of the others: a photo selected
    // says nothing about the layout or the selectors, a resize nothing about the photos.
    void changesSignalOnlyWhatTheyChange()
    {
        WorkspaceFixture fixture(templates, rules);
        fixture.waitForLoads();
        // Added before the model is built, so the model starts with two photos and their arrival
        // causes none of the signals watched below.
        const QStringList paths = fixture.addPhotos({"1.jpg", "2.jpg"});
        MainScreenModel model(mainScreenSources(fixture.container()), fixture.messages());
        // The starting point is a body of 1000x700, which is not compact and has no side panel,
        // with a photo area that holds 5 columns at the default size.
        model.setBodyWidth(1000);
        model.setBodyHeight(700);
        model.setPhotoAreaWidth(1000);
        const QStringList watched{"compactChanged",         "metadataOverlayAvailableChanged",
                                  "gridColumnsChanged",     "listThumbnailSizeChanged",
                                  "selectedCountChanged",   "countTextChanged",
                                  "photoCountChanged",      "effectiveTemplateIndexChanged",
                                  "effectiveTemplateDescriptionChanged", "gridSizeLabelChanged"};
        std::map<QString, std::unique_ptr<QSignalSpy>> spies;
        for (const QString& name : watched)
            spies[name] = std::make_unique<QSignalSpy>(&model, ("2" + name + "()").toLatin1().constData());
        // Returns the signals sent since the last call and clears every spy, so each step is
        // judged alone. The map is sorted by name, which is why the expected lists below are
        // alphabetical and not in the order of sending.
        const auto fired = [&] {
            QStringList names;
            for (auto& [name, spy] : spies) {
                if (!spy->isEmpty())
                    names << name;
                spy->clear();
            }
            return names;
        };

        // The body grows but the grid stays silent, because the grid depends on the photo area's
        // width, which is set on its own.
        model.setBodyWidth(1100);
        model.setBodyHeight(650); // compact, the panel beside the photos
        QCOMPARE(fired(), (QStringList{"compactChanged", "metadataOverlayAvailableChanged"}));
        // The window's width is a separate input as well and affects only the thumbnails of the
        // list view.
        model.setWindowWidth(1400);
        QCOMPARE(fired(), QStringList{"listThumbnailSizeChanged"});
        // At a size of 220 the columns go from 5 to 4, since 700 / 228 is 3.07 and rounds up. A
        // change of width that keeps the number of columns would not show up in this signal.
        model.setPhotoAreaWidth(700);
        QCOMPARE(fired(), QStringList{"gridColumnsChanged"});
        // The number of selected photos and the text that contains it change together; the total
        // stays at 2, so photoCountChanged is silent.
        model.toggleSelection(paths[0]);
        QCOMPARE(fired(), (QStringList{"countTextChanged", "selectedCountChanged"}));
        // Moving the focus concerns the metadata panel, so none of the watched signals may fire.
        model.focusPhoto(paths[1]);
        QCOMPARE(fired(), QStringList{});
        model.setSelectedTemplateId("t-beta");
        QCOMPARE(fired(), (QStringList{"effectiveTemplateDescriptionChanged", "effectiveTemplateIndexChanged"}));
        // The label goes from Small+ to Large-, as (300 - 140) / 55 rounds to 3, and the columns
        // from 4 to 3, as 700 / 308 rounds up.
        model.setGridSize(300);
        // The wait has to come before fired(), otherwise signals that arrive late would be counted
        // in the next step.
        QTRY_COMPARE(fixture.settings().state().photoGridSize, 300.0);
        QCOMPARE(fired(), (QStringList{"gridColumnsChanged", "gridSizeLabelChanged"}));
        // Only the first photo is selected, so one photo remains, and the selected count falls to
        // 0 along with the total.
        model.removeSelectedPhotos();
        QCOMPARE(fired(), (QStringList{"countTextChanged", "photoCountChanged", "selectedCountChanged"}));
    }

    // A selector with nothing to choose says so (and points to the Workflows page).
    void emptySelectorsPointToTheWorkflowsPage_data()
    {
        QTest::addColumn<bool>("withTemplates");
        QTest::addColumn<bool>("withRules");
        QTest::newRow("both") << true << true;
        QTest::newRow("no templates") << false << true;
        QTest::newRow("no rules") << true << false;
        QTest::newRow("neither") << false << false;
    }
    void emptySelectorsPointToTheWorkflowsPage()
    {
        QFETCH(bool, withTemplates);
        QFETCH(bool, withRules);
        WorkspaceFixture fixture(withTemplates ? templates : QList<WorkspaceFixture::LibraryItem>{},
                                 withRules ? rules : QList<WorkspaceFixture::LibraryItem>{});
        fixture.waitForLoads();
        MainScreenModel model(mainScreenSources(fixture.container()), fixture.messages());
        QCOMPARE(model.templateEmptyText(), withTemplates ? QString() : QStringLiteral("No metadata templates yet"));
        QCOMPARE(model.conventionEmptyText(), withRules ? QString() : QStringLiteral("No rename rules yet"));
        // With items of both kinds no text was shown in the first place, so there is nothing to
        // watch disappear.
        if (withTemplates && withRules)
            return;
        // Items made on the Workflows page take the text away; it never blinks out while the
        // library is read again.
        QStringList texts;
        // Both texts go into one entry, separated by a bar, so a lone "|" means that both are
        // empty and the order between the two selectors is kept.
        const auto record = [&] { texts << model.templateEmptyText() + "|" + model.conventionEmptyText(); };
        connect(&model, &MainScreenModel::templateEmptyTextChanged, this, record);
        connect(&model, &MainScreenModel::conventionEmptyTextChanged, this, record);
        const QString documents = fixture.container().platform().directories->documentsDir();
        // An item of each kind is written in every case, also where items exist already, so one
        // refresh fills whichever selector was empty.
        writeLibraryItem(documents + "/metadata_templates", "made", "Made", false, "fields",
                         nlohmann::ordered_json{{"XMP.Title", "t"}});
        writeLibraryItem(documents + "/rename_conventions", "made", "Made", false, "pattern", "{filename}");
        awaitTask(fixture.catalog().refresh());
        QCOMPARE(model.templateEmptyText(), QString());
        QCOMPARE(model.conventionEmptyText(), QString());
        QVERIFY(!texts.isEmpty());
        // The first entry with both texts empty must also be the last. A text that vanished during
        // the read and came back would put a "|" earlier in the list.
        QCOMPARE(texts.indexOf("|"), texts.size() - 1);
        // The entry as it was before the refresh, for example "No metadata templates yet|" when
        // only the templates are missing.
        const QString before = (withTemplates ? QString() : QStringLiteral("No metadata templates yet")) + "|" +
                               (withRules ? QString() : QStringLiteral("No rename rules yet"));
        // Between start and end each half may be the old text or already empty, because the two
        // selectors can be filled one after the other. An empty half passes, as every string
        // starts and ends with an empty one; any other wording fails.
        for (const QString& text : texts.mid(0, texts.size() - 1))
            QVERIFY2(before.startsWith(text.section('|', 0, 0)) && before.endsWith(text.section('|', 1)),
                     qPrintable(texts.join('\n')));
    }

    void toolbarCountsAndRemoval()
    {
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        MainScreenModel model(mainScreenSources(fixture.container()), fixture.messages());
        QSignalSpy countChanged(&model, &MainScreenModel::countTextChanged);
        QSignalSpy canRemoveChanged(&model, &MainScreenModel::canRemoveSelectedChanged);
        QSignalSpy hasPhotosChanged(&model, &MainScreenModel::hasPhotosChanged);
        QCOMPARE(model.hasPhotos(), false);

        const QStringList paths = fixture.addPhotos({"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg", "6.jpg", "7.jpg"});
        // Seven photos arrive in one call, but hasPhotos turns from false to true just once.
        QCOMPARE(hasPhotosChanged.size(), 1);
        QCOMPARE(model.canRemoveSelected(), false);
        // Selects 2.jpg and 5.jpg, which are not neighbours, so the removal below has to take out
        // two separate rows and keep the order of the rest.
        model.toggleSelection(paths[1]);
        model.toggleSelection(paths[4]);
        QCOMPARE(model.countText(), QString::fromUtf8("2 selected \u00B7 7 total"));
        QCOMPARE(model.canRemoveSelected(), true);
        // The first selection turns this on and the second leaves it on, so only one signal is due
        // for two clicks.
        QCOMPARE(canRemoveChanged.size(), 1);
        // The added photos and the two selections each alter the text. This is a lower limit, so
        // an add that updates the count in several steps passes too.
        QVERIFY(countChanged.size() >= 3);

        model.removeSelectedPhotos();
        QCOMPARE(photoNames(model), (QStringList{"1.jpg", "3.jpg", "4.jpg", "6.jpg", "7.jpg"}));
        QCOMPARE(model.countText(), QString::fromUtf8("0 selected \u00B7 5 total"));
        // The selection leaves with the removed photos; otherwise the button would stay enabled
        // with nothing to remove.
        QCOMPARE(model.canRemoveSelected(), false);

        model.selectAllPhotos();
        QCOMPARE(model.selectedCount(), 5);
        model.clearSelection();
        QCOMPARE(model.selectedCount(), 0);
    }

    void focusedPhotoFollowsPointerAndSelection()
    {
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        MainScreenModel model(mainScreenSources(fixture.container()), fixture.messages());
        QCOMPARE(model.panel()->hasFocusedPhoto(), false);
        const QStringList paths = fixture.addPhotos({"a.jpg", "b.jpg", "c.jpg"});
        // Adding to an empty workspace focuses the first photo.
        QCOMPARE(model.panel()->focusedFileName(), QStringLiteral("a.jpg"));
        QVERIFY(model.panel()->metadataEntries()->rowCount() > 0);

        // Attached after a.jpg has received the focus, so the count below covers only the three
        // moves that follow.
        QSignalSpy focusChanged(model.panel(), &MetadataPanelModel::focusedPhotoPathChanged);
        // Selecting a photo also focuses it, so the focus goes to b.jpg, then to c.jpg, and
        // returns to b.jpg with focusPhoto.
        model.toggleSelection(paths[1]);
        model.toggleSelection(paths[2]);
        QCOMPARE(model.panel()->focusedPhotoPath(), paths[2]);
        // Focusing leaves the selection alone: b.jpg and c.jpg are both still selected, which is
        // why the removal below leaves only a.jpg.
        model.focusPhoto(paths[1]);
        QCOMPARE(model.panel()->focusedFileName(), QStringLiteral("b.jpg"));
        QCOMPARE(focusChanged.size(), 3);

        // The focused photo leaves: the first remaining photo takes its place.
        model.removeSelectedPhotos();
        QCOMPARE(model.panel()->focusedFileName(), QStringLiteral("a.jpg"));
        model.selectAllPhotos();
        model.removeSelectedPhotos();
        // Once the last photo is gone there is nothing to fall back to, and the entries of the
        // removed photo must not stay in the panel.
        QCOMPARE(model.panel()->hasFocusedPhoto(), false);
        QCOMPARE(model.panel()->metadataEntries()->rowCount(), 0);
    }

    void metadataOfTheFocusedPhotoIsSorted()
    {
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        MainScreenModel model(mainScreenSources(fixture.container()), fixture.messages());
        const QStringList paths = fixture.writePhotos({"tagged.jpg"});
        // The tags are written before the photo is added, so the browser's first read finds them.
        // Without -overwrite_original ExifTool would leave a backup copy in the folder.
        const auto result = runExifTool({"-XMP-dc:Title=Harbour at dawn", "-IFD0:Artist=Ann", "-overwrite_original",
                                         paths[0]});
        QCOMPARE(result.exitCode, 0);
        // The metadata is read as part of this task, so awaiting it is enough before looking at
        // the panel.
        awaitTask(fixture.browser().addPaths(paths));

        QStringList keys;
        QHash<QString, QString> values;
        auto* entries = model.panel()->metadataEntries();
        for (int row = 0; row < entries->rowCount(); ++row) {
            const QString key = entries->index(row).data(MetadataEntryListModel::KeyRole).toString();
            keys << key;
            values.insert(key, entries->index(row).data(MetadataEntryListModel::ValueRole).toString());
        }
        // Guards the comparison below, since a list with hardly any keys would count as sorted
        // without proving anything.
        QVERIFY2(keys.size() > 5, qPrintable(keys.join(", ")));
        QStringList sorted = keys;
        // Ignores case like the panel's own order; the default comparison would put all upper-case
        // letters before the lower-case ones.
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
        QCOMPARE(keys, sorted);
        QCOMPARE(values.value("XMP-dc:Title"), QStringLiteral("Harbour at dawn"));
    }

    void summaryAndFilterOfTheFocusedPhoto()
    {
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        MainScreenModel model(mainScreenSources(fixture.container()), fixture.messages());
        const QStringList paths = fixture.writePhotos({"tagged.jpg", "plain.jpg"});
        // Only the first photo is tagged. The second keeps just what its file already contains,
        // which gives the filter and the summary something to contrast with.
        const auto result = runExifTool({"-XMP-dc:Title=Harbour at dawn", "-IFD0:Artist=Ann Berg",
                                         "-IFD0:Make=Canon", "-IFD0:Model=Canon EOS R5", "-ExifIFD:ISO=200",
                                         "-ExifIFD:FNumber=8", "-overwrite_original", paths[0]});
        QCOMPARE(result.exitCode, 0);
        awaitTask(fixture.browser().addPaths(paths));
        QCOMPARE(model.panel()->focusedFileName(), QStringLiteral("tagged.jpg"));

        // Turns each row into "key=value", so that one comparison covers keys, values and order.
        const auto rowsOf = [](MetadataEntryListModel* entries) {
            QStringList rows;
            for (int row = 0; row < entries->rowCount(); ++row)
                rows << entries->index(row).data(MetadataEntryListModel::KeyRole).toString() + "=" +
                            entries->index(row).data(MetadataEntryListModel::ValueRole).toString();
            return rows;
        };
        const QStringList summary = rowsOf(model.panel()->metadataSummary());
        // Several tags are combined here: the model name already begins with the make, so Camera
        // does not repeat it, and aperture 8 and ISO 200 share one Exposure line.
        QVERIFY2(summary.contains("Camera=Canon EOS R5") && summary.contains("Title=Harbour at dawn") &&
                     summary.contains("Creator=Ann Berg") && summary.contains("Exposure=f/8.0 \u00B7 ISO 200"),
                 qPrintable(summary.join(" | ")));
        // The size depends on the image that the fixture writes, so only the form is checked, and
        // that there is exactly one such line.
        QVERIFY2(summary.filter(QRegularExpression("^Pixel size=\\d+ \u00D7 \\d+$")).size() == 1,
                 qPrintable(summary.join(" | ")));
        // Kept for the end of the test, where clearing the filter must bring back every row.
        const int allRows = model.panel()->metadataEntries()->rowCount();

        // By value, in any letter case.
        QSignalSpy filterChanged(model.panel(), &MetadataPanelModel::metadataFilterChanged);
        model.panel()->setMetadataFilter("HARBOUR");
        QCOMPARE(filterChanged.size(), 1);
        QCOMPARE(rowsOf(model.panel()->metadataEntries()), QStringList{"XMP-dc:Title=Harbour at dawn"});
        // By key; the summary stays whole.
        model.panel()->setMetadataFilter("ifd0:m");
        // The filter matches inside the key and ignores case. IFD0:Artist is in the same group but
        // has no m after the colon, so it stays out.
        QCOMPARE(rowsOf(model.panel()->metadataEntries()), (QStringList{"IFD0:Make=Canon", "IFD0:Model=Canon EOS R5"}));
        QCOMPARE(rowsOf(model.panel()->metadataSummary()), summary);
        // The filter follows the focus to another photo.
        model.focusPhoto(paths[1]);
        QCOMPARE(rowsOf(model.panel()->metadataEntries()), QStringList{});
        // This photo does have metadata, only none that passes the filter, so the text must name
        // the filter and not claim that the photo has no tags.
        QCOMPARE(model.panel()->metadataEmptyText(), QStringLiteral("No tag matches the filter."));
        // The summary has to follow the focus as well; details of the first camera would otherwise
        // appear beside the second photo.
        QVERIFY(!rowsOf(model.panel()->metadataSummary()).join(" ").contains("Canon"));
        // Returning to the first photo before clearing the filter is needed, because allRows was
        // counted for that photo.
        model.focusPhoto(paths[0]);
        model.panel()->setMetadataFilter("");
        QCOMPARE(model.panel()->metadataEntries()->rowCount(), allRows);
        QCOMPARE(model.panel()->metadataEmptyText(), QString());
    }

    // The panel only says there is no metadata once the photo's read is over.
    void emptyMetadataTextWaitsForTheRead()
    {
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        MainScreenModel model(mainScreenSources(fixture.container()), fixture.messages());
        const QStringList paths = fixture.writePhotos({"fine.jpg"});
        QStringList texts;
        // Records the text at every signal, so a message that appears only for a moment during the
        // read is caught too.
        connect(model.panel(), &MetadataPanelModel::metadataEmptyTextChanged, &model,
                [&] { texts << model.panel()->metadataEmptyText(); });
        awaitTask(fixture.browser().addPaths(paths));
        // The photo is listed before its metadata is known. The text announces the read and then
        // becomes empty because entries exist, with no claim of missing metadata in between.
        QCOMPARE(texts, (QStringList{"Reading metadata...", ""}));
        QVERIFY(model.panel()->metadataEntries()->rowCount() > 0);
    }

    void droppedFilesSkipFoldersAndOtherFiles()
    {
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        MainScreenModel model(mainScreenSources(fixture.container()), fixture.messages());
        QAbstractItemModelTester tester(model.photos(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QString folder = fixture.photoFolder();
        // Judging by the extension alone would let this folder through, so the drop has to look at
        // what is on disk.
        QDir().mkpath(folder + "/album.jpg");  // a folder, even with a photo's name
        writeFile(folder + "/notes.txt", "text");
        // The extension is in capitals, as many cameras write it, and must still count as a photo.
        const QString upper = writePhoto(folder, "UPPER.JPG");
        const QString png = writePhoto(folder, "second.png");

        model.setDragging(true);
        QCOMPARE(model.isDragging(), true);
        // Created while dragging is already on, so the one signal expected below is the drop
        // switching it off.
        QSignalSpy draggingChanged(&model, &MainScreenModel::isDraggingChanged);
        QSignalSpy inserted(model.photos(), &QAbstractItemModel::rowsInserted);
        // Of the five entries only two are photos on disk. The remote URL has no local path and is
        // skipped, although its name ends like a photo's.
        awaitTask(model.dropFilesAndWait({QUrl::fromLocalFile(folder + "/album.jpg"), QUrl::fromLocalFile(folder + "/notes.txt"),
                                          QUrl::fromLocalFile(upper), QUrl::fromLocalFile(png),
                                          QUrl("https://example.com/remote.jpg")}));
        QCOMPARE(model.isDragging(), false);
        QCOMPARE(draggingChanged.size(), 1);
        QCOMPARE(photoNames(model), (QStringList{"UPPER.JPG", "second.png"}));
        // Both photos must arrive as one insertion, so that the view updates once for a drop and
        // not once for each file.
        QCOMPARE(inserted.size(), 1);
    }

    void pickedPhotosArriveAndViewModeSwitches()
    {
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        MainScreenModel model(mainScreenSources(fixture.container()), fixture.messages());
        const QStringList paths = fixture.writePhotos({"p1.jpg", "p2.jpg"});
        // The answer has to be waiting before the pick starts, because the dialog takes it when it
        // is opened.
        fixture.dialogs().openAnswers.push_back(paths);
        awaitTask(model.pickPhotosAndWait());
        QCOMPARE(photoNames(model), (QStringList{"p1.jpg", "p2.jpg"}));

        QSignalSpy gridChanged(&model, &MainScreenModel::isGridViewChanged);
        QCOMPARE(model.isGridView(), true);
        model.showList();
        QCOMPARE(model.isGridView(), false);
        // Read without polling: the settings state already has the new mode when showList returns,
        // even though nothing is awaited.
        QCOMPARE(fixture.settings().state().photoViewMode, PhotoViewMode::list);
        model.showGrid();
        QCOMPARE(model.isGridView(), true);
        // One signal for the switch to the list and one for the switch back to the grid.
        QCOMPARE(gridChanged.size(), 2);
    }

    void errorNoticeFollowsTheBrowser()
    {
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        MainScreenModel model(mainScreenSources(fixture.container()), fixture.messages());
        QSignalSpy errorChanged(&model, &MainScreenModel::hasErrorChanged);
        fixture.dialogs().failToOpen = true;
        awaitTask(model.pickPhotosAndWait());
        QVERIFY(model.hasError());
        // Only the beginning is compared, since the reason after it comes from the dialog and is
        // not decided by this screen.
        QVERIFY2(model.errorMessage().startsWith("Could not open photo picker: "), qPrintable(model.errorMessage()));
        model.dismissError();
        QCOMPARE(model.hasError(), false);
        // The notice signals once when it appears and once when it is dismissed.
        QCOMPARE(errorChanged.size(), 2);

        QSignalSpy detailsChanged(&model, &MainScreenModel::showFullErrorDetailsChanged);
        awaitTask(fixture.settings().setShowFullErrorDetails(true));
        QCOMPARE(model.showFullErrorDetails(), true);
        QCOMPARE(detailsChanged.size(), 1);
    }

    // A setting the screen changes without waiting (view mode, grid size) that cannot be stored
    // is logged and shown, not dropped.
    void failedSettingWriteIsShown()
    {
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        MainScreenModel model(mainScreenSources(fixture.container()), fixture.messages());
        // The settings folder becomes a file: the next write of a setting fails.
        const QString configFolder = QFileInfo(fixture.photoFolder()).path() + "/config";
        QDir(configFolder).removeRecursively();
        // A file under the same name is what makes the failure certain; a folder that was merely
        // missing could be created again by the next write.
        writeFile(configFolder, "not a folder");
        // The failure must also be logged: Qt Test fails the test if an announced message does not
        // arrive. Any wording is accepted, as the reason differs between systems.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".+"));
        model.setGridSize(300);
        // setGridSize does not report the failure to its caller, so the message is polled for,
        // with up to five seconds for the write to fail.
        QTRY_VERIFY_WITH_TIMEOUT(fixture.messages().visible(), 5000);
        QVERIFY(!fixture.messages().text().isEmpty());
        // The screen still shows the chosen size: the setting holds it even when unstored.
        QCOMPARE(model.gridSize(), 300.0);
    }
};

QUILLMAR_TEST(MainScreenModelTest);
#include "main_screen_model_test.moc"
