#include "app/quillmar_metadata_app.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "features/workspace/presentation/main_screen_model.h"
#include "support/await_task.h"
#include "support/test_registry.h"
#include "workspace_fixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace testing_support;

namespace {

// Every way a list model can tell its views that rows changed, counted.
class RowSignals {
public:
    explicit RowSignals(QAbstractItemModel* model)
        : changed(model, &QAbstractItemModel::dataChanged), inserted(model, &QAbstractItemModel::rowsInserted),
          removed(model, &QAbstractItemModel::rowsRemoved), resets(model, &QAbstractItemModel::modelReset),
          layouts(model, &QAbstractItemModel::layoutChanged)
    {
    }

    // The rows reported changed, one entry per row of each dataChanged.
    QList<int> changedRows() const
    {
        QList<int> rows;
        for (const QList<QVariant>& signal : changed) {
            const auto first = signal.at(0).toModelIndex().row();
            const auto last = signal.at(1).toModelIndex().row();
            for (int row = first; row <= last; ++row)
                rows << row;
        }
        return rows;
    }
    int structuralChanges() const
    {
        return int(inserted.size() + removed.size() + resets.size() + layouts.size());
    }
    void clear()
    {
        changed.clear();
        inserted.clear();
        removed.clear();
        resets.clear();
        layouts.clear();
    }

    QSignalSpy changed;
    QSignalSpy inserted;
    QSignalSpy removed;
    QSignalSpy resets;
    QSignalSpy layouts;
};

} // namespace

// A change to one photo reaches the views as a change of its row alone: a workspace of
// thousands of photos must not rebuild every row when one of them loads or is clicked.
class PhotoRowsTest : public QObject {
    Q_OBJECT

private slots:
    void eachChangeTouchesOnlyItsRows()
    {
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        MainScreenModel model(mainScreenSources(fixture.container()), fixture.messages());
        QAbstractItemModelTester tester(model.photos(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QStringList paths = fixture.addPhotos({"a.jpg", "b.jpg", "c.jpg"});
        QCOMPARE(model.photos()->rowCount(), 3);
        for (const PhotoRow& row : model.photos()->rows())
            QVERIFY2(row.hasMetadata, qPrintable(row.fileName));

        RowSignals rows(model.photos());
        RowSignals panel(model.panel()->metadataEntries());

        // One more photo: one row comes, and its load changes that row alone.
        const QString added = fixture.writePhotos({"d.jpg"}).first();
        awaitTask(fixture.browser().addPaths({added}));
        QCOMPARE(rows.inserted.size(), 1);
        QCOMPARE(rows.inserted.first().at(1).toInt(), 3);
        QCOMPARE(rows.inserted.first().at(2).toInt(), 3);
        QCOMPARE(rows.changedRows(), QList<int>{3});
        QVERIFY(rows.changed.first().at(2).value<QList<int>>().contains(PhotoListModel::HasMetadataRole));
        QCOMPARE(rows.resets.size(), 0);
        QVERIFY(model.photos()->rows().at(3).hasMetadata);
        // The focused photo (the first) did not change: the panel's rows stay as they are.
        QCOMPARE(panel.changed.size() + panel.structuralChanges(), 0);

        // A click on a photo changes its row.
        rows.clear();
        model.toggleSelection(paths[1]);
        QCOMPARE(rows.changedRows(), QList<int>{1});
        QCOMPARE(rows.changed.first().at(2).value<QList<int>>(), QList<int>{PhotoListModel::IsSelectedRole});
        QCOMPARE(rows.structuralChanges(), 0);
        QCOMPARE(model.selectedCount(), 1);

        // A hover moves the focus and the panel, no photo row.
        rows.clear();
        model.focusPhoto(paths[2]);
        QCOMPARE(model.panel()->focusedFileName(), QStringLiteral("c.jpg"));
        QCOMPARE(rows.changed.size() + rows.structuralChanges(), 0);

        // Select all reports the rows that were not selected yet.
        model.selectAllPhotos();
        QCOMPARE(rows.changedRows(), (QList<int>{0, 2, 3}));
        // Neighbouring rows are one change: selecting thousands of photos is not thousands of signals.
        QCOMPARE(rows.changed.size(), 2);
        QCOMPARE(rows.changed.last().at(2).value<QList<int>>(), QList<int>{PhotoListModel::IsSelectedRole});
        QCOMPARE(rows.structuralChanges(), 0);
        QCOMPARE(model.selectedCount(), 4);

        // A new size lays the screen out again and builds no row.
        rows.clear();
        panel.clear();
        model.setBodyWidth(1300);
        model.setBodyHeight(850);
        model.setWindowWidth(1400);
        model.setPhotoAreaWidth(700);
        model.setPhotoAreaHeight(500);
        QVERIFY(model.gridColumns() > 0);
        QCOMPARE(rows.changed.size() + rows.structuralChanges(), 0);
        QCOMPARE(panel.changed.size() + panel.structuralChanges(), 0);

        // Reading every photo again gives new tag maps but nothing a row shows.
        awaitTask(fixture.browser().refreshAllMetadata());
        QCOMPARE(rows.changed.size() + rows.structuralChanges(), 0);

        // A batch's renames change the renamed rows in place, neighbours in one signal.
        rows.clear();
        TextMap renames;
        renames[paths[1]] = fixture.photoFolder() + "/2024-b.jpg";
        renames[paths[2]] = fixture.photoFolder() + "/2024-c.jpg";
        fixture.browser().applyPathUpdates(renames);
        QCOMPARE(rows.structuralChanges(), 0);
        QCOMPARE(rows.changed.size(), 1);
        QCOMPARE(rows.changedRows(), (QList<int>{1, 2}));
        QVERIFY(rows.changed.first().at(2).value<QList<int>>().contains(PhotoListModel::PathRole));
        QCOMPARE(model.photos()->rows().at(2).fileName, QStringLiteral("2024-c.jpg"));
        QCOMPARE(model.photos()->rows().at(3).path, added);

        // Photos that go are removed rows, the others stay.
        model.toggleSelection(paths[0]);
        model.toggleSelection(renames[paths[2]]);
        rows.clear();
        model.removeSelectedPhotos();
        QCOMPARE(rows.resets.size(), 0);
        QCOMPARE(rows.removed.size(), 2);
        QCOMPARE(model.photos()->rowCount(), 2);
        QCOMPARE(model.photos()->rows().at(0).fileName, QStringLiteral("a.jpg"));
        QCOMPARE(model.photos()->rows().at(1).fileName, QStringLiteral("2024-c.jpg"));
    }

    void loadingCountsThePhotosRead_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("two groups") << int(PhotoBrowserController::photosReadTogether) + 4;
        // More groups than are asked for ahead of the first coming back.
        QTest::newRow("ten groups") << int(PhotoBrowserController::photosReadTogether) * 10;
        // Thousands: each state is looked at whole by the screen, so groups reach it together.
        QTest::newRow("a hundred and one groups") << int(PhotoBrowserController::photosReadTogether) * 101 - 3;
    }

    void loadingCountsThePhotosRead()
    {
        QFETCH(int, count);
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << QStringLiteral("p%1.jpg").arg(i);
        const QStringList paths = fixture.writePhotos(names);
        QList<std::pair<int, int>> steps;
        PhotoBrowserController& browser = fixture.browser();
        connect(&browser, &StateNotifier::stateChanged, this, [&] {
            const auto& state = browser.state();
            if (steps.isEmpty() || steps.last() != std::pair(state.loadedCount, state.loadTotal))
                steps << std::pair(state.loadedCount, state.loadTotal);
        });
        awaitTask(browser.addPaths(paths));
        // Counted up in whole groups to the whole, then back to nothing loading: every group
        // while a load has a few dozen of them, never more than about fifty steps.
        const int group = int(PhotoBrowserController::photosReadTogether);
        const int groups = (count + group - 1) / group;
        QVERIFY2(steps.size() >= 3, qPrintable(QString::number(steps.size())));
        QCOMPARE(steps.first(), std::pair(0, count));
        QCOMPARE(steps.at(steps.size() - 2), std::pair(count, count));
        QCOMPARE(steps.last(), std::pair(0, 0));
        const qsizetype counted = steps.size() - 2;
        if (groups <= 50)
            QCOMPARE(counted, qsizetype(groups));
        else
            QVERIFY2(counted >= 25 && counted <= 51, qPrintable(QString::number(counted)));
        for (qsizetype i = 1; i + 1 < steps.size(); ++i) {
            QVERIFY(steps.at(i).first > steps.at(i - 1).first);
            QVERIFY(steps.at(i).first % group == 0 || steps.at(i).first == count);
            QCOMPARE(steps.at(i).second, count);
        }
        QVERIFY(!browser.state().isLoading);
        // Every photo was read, in the order added.
        QCOMPARE(browser.state().photos.size(), qsizetype(count));
        for (qsizetype i = 0; i < count; ++i) {
            QCOMPARE(browser.state().photos.at(i).path, paths.at(i));
            QVERIFY2(!browser.state().photos.at(i).fullMetadata.empty(), qPrintable(paths.at(i)));
        }
    }
};

QUILLMAR_TEST(PhotoRowsTest);
#include "photo_rows_test.moc"
