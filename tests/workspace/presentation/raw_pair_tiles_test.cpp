#include "app/quillmar_metadata_app.h"
#include "features/settings/application/app_settings_controller.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "features/workspace/application/workspace_units.h"
#include "features/workspace/presentation/main_screen_model.h"
#include "support/await_task.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "workspace_fixture.h"

#include <QAbstractItemModelTester>
#include <QHash>
#include <QTest>

#include <algorithm>

using namespace testing_support;

namespace {

QStringList rowNames(PhotoListModel* rows)
{
    QStringList names;
    for (const PhotoRow& row : rows->rows())
        names << row.fileName + (row.unitLabel.isEmpty() ? QString() : " [" + row.unitLabel + "]") +
                     (row.isSelected ? " *" : "");
    return names;
}

QStringList selectedNames(PhotoBrowserController& browser)
{
    QStringList names;
    for (const PhotoItem& photo : browser.state().selectedPhotos())
        names << photo.fileName;
    return names;
}

PhotoItem photoNamed(const QString& path)
{
    return PhotoItem{.path = path, .fileName = path.section('/', -1)};
}

} // namespace

// A RAW and its JPEG twin added together are one tile marked with their kinds: the tile selects
// the pair (the batch renames and writes both through the JPEG), a setting shows them apart.
class RawPairTilesTest : public QObject {
    Q_OBJECT

private slots:
    // Which photos share a tile, found from the paths alone.
    void pairsAreFoundAmongThePaths()
    {
        const QList<PhotoItem> photos{photoNamed("/p/a.NEF"), photoNamed("/p/a.JPG"), photoNamed("/p/b.jpg"),
                                      photoNamed("/p/b.png"), photoNamed("/p/c.CR3"), photoNamed("/q/a.jpg"),
                                      photoNamed("/p/d.cr2"), photoNamed("/p/d.HEIC"), photoNamed("/p/e.dng")};
        const WorkspaceUnits units = workspaceUnits(photos);
        QCOMPARE(units.leadOf, (QHash<QString, QString>{{"/p/a.NEF", "/p/a.JPG"}, {"/p/d.cr2", "/p/d.HEIC"}}));
        QCOMPARE(units.kindLabels.value("/p/a.JPG"), QStringLiteral("RAW+JPEG"));
        QCOMPARE(units.kindLabels.value("/p/d.HEIC"), QStringLiteral("RAW+HEIC"));
        // Two pictures of one name are two photos; a RAW alone and a picture in another folder too.
        QCOMPARE(units.kindLabels.size(), 2);
    }

    void tileStandsForThePair()
    {
        REQUIRE_RAW_FIXTURES();
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        MainScreenModel model(mainScreenSources(fixture.container()), fixture.messages());
        QAbstractItemModelTester tester(model.photos(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        PhotoBrowserController& browser = fixture.browser();
        QStringList paths = fixture.writePhotos({"IMG_1.JPG", "IMG_2.JPG"});
        paths.prepend(copyRawFixture("Nikon.nef", fixture.photoFolder(), "IMG_1.NEF"));
        awaitTask(browser.addPaths(paths));

        QCOMPARE(rowNames(model.photos()), (QStringList{"IMG_1.JPG [RAW+JPEG]", "IMG_2.JPG"}));
        QCOMPARE(model.photoCount(), 2);

        // The tile selects the pair: its picture stands for it, the RAW goes with it in the batch.
        model.toggleSelection(paths[1]);
        QCOMPARE(rowNames(model.photos()), (QStringList{"IMG_1.JPG [RAW+JPEG] *", "IMG_2.JPG"}));
        QCOMPARE(selectedNames(browser), QStringList{"IMG_1.JPG"});
        QCOMPARE(model.selectedCount(), 1);
        // Select all and a range never pick the hidden RAW on its own.
        browser.selectAllPhotos();
        QCOMPARE(selectedNames(browser), (QStringList{"IMG_1.JPG", "IMG_2.JPG"}));
        QCOMPARE(model.selectedCount(), 2);
        browser.clearSelection();
        model.toggleSelection(paths[1]);

        // The panel says which file each value came from; the summary is the picture's.
        browser.focusPhoto(paths[1]);
        QStringList keys;
        for (const MetadataEntryRow& row : model.panel()->metadataEntries()->rows())
            keys << row.key;
        QVERIFY2(std::any_of(keys.cbegin(), keys.cend(), [](const QString& key) { return key.contains("(IMG_1.JPG):"); }),
                 qPrintable(keys.join(", ")));
        QVERIFY2(std::any_of(keys.cbegin(), keys.cend(),
                             [](const QString& key) { return key.contains("(IMG_1.NEF):Make"); }),
                 qPrintable(keys.join(", ")));

        // Shown apart, the RAW is a photo of its own and keeps the selection it had with its tile.
        RawHandling apart = fixture.settings().state().rawHandling;
        apart.showPairsSeparately = true;
        awaitTask(fixture.settings().setRawHandling(apart));
        QCOMPARE(rowNames(model.photos()), (QStringList{"IMG_1.NEF *", "IMG_1.JPG *", "IMG_2.JPG"}));
        QCOMPARE(model.selectedCount(), 2);
        model.toggleSelection(paths[0]);
        QCOMPARE(selectedNames(browser), QStringList{"IMG_1.JPG"});

        // One tile again; removing it removes the RAW with it.
        apart.showPairsSeparately = false;
        awaitTask(fixture.settings().setRawHandling(apart));
        QCOMPARE(rowNames(model.photos()), (QStringList{"IMG_1.JPG [RAW+JPEG] *", "IMG_2.JPG"}));
        browser.removeSelectedPhotos();
        QCOMPARE(rowNames(model.photos()), QStringList{"IMG_2.JPG"});
        QCOMPARE(browser.state().photos.size(), 1);
    }
};

QUILLMAR_TEST(RawPairTilesTest);

#include "raw_pair_tiles_test.moc"
