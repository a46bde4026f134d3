#include "features/workspace/application/photo_browser_controller.h"
#include "features/workspace/presentation/metadata_panel_model.h"
#include "features/workspace/presentation/selection_metadata.h"
#include "services/exiftool_service.h"
#include "state/providers.h"
#include "support/await_task.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "utils/work_pool.h"
#include "workspace_fixture.h"

#include <QAbstractItemModelTester>
#include <QSemaphore>
#include <QThreadPool>
#include <QSignalSpy>
#include <QTest>

using namespace testing_support;

namespace {

QStringList rowsOf(MetadataEntryListModel* entries, const QStringList& keys = {})
{
    QStringList rows;
    for (int row = 0; row < entries->rowCount(); ++row) {
        const QString key = entries->index(row).data(MetadataEntryListModel::KeyRole).toString();
        if (keys.isEmpty() || keys.contains(key))
            rows << key + "=" + entries->index(row).data(MetadataEntryListModel::ValueRole).toString();
    }
    return rows;
}

// Keeps every thread of the work pool busy until it ends, so that work started meanwhile waits:
// a selection can change while its comparison is still to come.
class HeldWorkPool {
public:
    HeldWorkPool() : threads_(workPool().maxThreadCount())
    {
        for (int i = 0; i < threads_; ++i) {
            workPool().start([this] {
                started_.release();
                release_.acquire();
            });
        }
        started_.acquire(threads_);
    }
    ~HeldWorkPool() { release(); }
    void release()
    {
        release_.release(threads_);
        threads_ = 0;
    }

private:
    int threads_;
    QSemaphore started_;
    QSemaphore release_;
};

} // namespace

// With several photos selected the panel shows what they share and "(mixed)" where they differ.
class MetadataPanelTest : public QObject {
    Q_OBJECT

private slots:
    void sharedValuesTable_data()
    {
        QTest::addColumn<QList<TextMap>>("photos");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("same value") << QList<TextMap>{{{"IFD0:Artist", "Ann"}}, {{"IFD0:Artist", "Ann"}}}
                                    << QStringList{"IFD0:Artist=Ann"};
        QTest::newRow("different values") << QList<TextMap>{{{"IFD0:Artist", "Ann"}}, {{"IFD0:Artist", "Per"}}}
                                          << QStringList{"IFD0:Artist=(mixed)"};
        QTest::newRow("one photo lacks the tag")
            << QList<TextMap>{{{"IFD0:Artist", "Ann"}}, {{"XMP-dc:Title", "Sea"}}, {{"IFD0:Artist", "Ann"}}}
            << QStringList{"IFD0:Artist=(mixed)", "XMP-dc:Title=(mixed)"};
        QTest::newRow("differing last") << QList<TextMap>{{{"A", "1"}, {"B", "2"}}, {{"A", "1"}, {"B", "2"}},
                                                          {{"A", "1"}, {"B", "3"}}}
                                        << QStringList{"A=1", "B=(mixed)"};
    }

    void sharedValuesTable()
    {
        QFETCH(QList<TextMap>, photos);
        QList<SharedTextMap> shared;
        for (const TextMap& photo : photos)
            shared << SharedTextMap(photo);
        QStringList rows;
        for (const auto& [key, value] : selectionMetadata(shared).tags)
            rows << key + "=" + value;
        QTEST(rows, "expected");
    }

    // Keyword hierarchies show one a line, their levels joined; other values stay as read.
    void hierarchiesShowTheirLevels_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("list of hierarchies") << "XMP-lr:HierarchicalSubject" << "[Places|Europe|Norway, boat]"
                                             << "Places › Europe › Norway\nboat";
        QTest::newRow("one hierarchy, blanks around levels")
            << "XMP-lr:HierarchicalSubject" << "Places | Europe |Norway" << "Places › Europe › Norway";
        QTest::newRow("a sidecar's hierarchy") << "XMP-lr (IMG_1.xmp):HierarchicalSubject" << "A|B" << "A › B";
        QTest::newRow("bars elsewhere stay") << "XMP-dc:Title" << "A|B" << "A|B";
        QTest::newRow("empty hierarchy stays") << "XMP-lr:HierarchicalSubject" << "[]" << "[]";
    }

    void hierarchiesShowTheirLevels()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QCOMPARE(metadataDisplayValue(key, value), shown);
    }

    // A photo written with hierarchies shows them as rows of levels in the panel.
    void panelShowsAPhotosHierarchy()
    {
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        MetadataPanelModel panel(fixture.browser());
        const QStringList paths = fixture.writePhotos({"h.jpg"});
        QCOMPARE(runExifTool({"-XMP-lr:HierarchicalSubject=Places|Europe|Norway",
                              "-XMP-lr:HierarchicalSubject=Subjects|boat", "-overwrite_original", paths[0]})
                     .exitCode,
                 0);
        awaitTask(fixture.browser().addPaths(paths));
        QCOMPARE(rowsOf(panel.metadataEntries(), {"XMP-lr:HierarchicalSubject"}),
                 QStringList{"XMP-lr:HierarchicalSubject=Places › Europe › Norway\nSubjects › boat"});
    }

    void severalSelectedShowWhatTheyShare()
    {
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        MetadataPanelModel panel(fixture.browser());
        QAbstractItemModelTester entriesTester(panel.metadataEntries(),
                                               QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester summaryTester(panel.metadataSummary(),
                                               QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QStringList paths = fixture.writePhotos({"a.jpg", "b.jpg", "c.jpg"});
        QCOMPARE(runExifTool({"-XMP-dc:Title=Harbour", "-IFD0:Artist=Ann", "-overwrite_original", paths[0]}).exitCode, 0);
        QCOMPARE(runExifTool({"-XMP-dc:Title=Dunes", "-IFD0:Artist=Ann", "-overwrite_original", paths[1]}).exitCode, 0);
        awaitTask(fixture.browser().addPaths(paths));
        const QStringList keys{"XMP-dc:Title", "IFD0:Artist"};
        QCOMPARE(panel.heading(), QStringLiteral("a.jpg"));
        QCOMPARE(rowsOf(panel.metadataEntries(), keys), (QStringList{"IFD0:Artist=Ann", "XMP-dc:Title=Harbour"}));

        QSignalSpy shown(&panel, &MetadataPanelModel::shown);
        fixture.browser().toggleSelection(paths[0]);
        QVERIFY(!panel.showsSelection());
        fixture.browser().toggleSelection(paths[1]);
        QVERIFY(panel.showsSelection());
        QCOMPARE(panel.heading(), QStringLiteral("2 photos selected"));
        QTRY_VERIFY(!panel.isPending());
        QCOMPARE(rowsOf(panel.metadataEntries(), keys), (QStringList{"IFD0:Artist=Ann", "XMP-dc:Title=(mixed)"}));
        QVERIFY(rowsOf(panel.metadataSummary()).contains("Title=(mixed)"));
        QVERIFY(rowsOf(panel.metadataSummary()).contains("Creator=Ann"));
        // The file name differs, the image size does not.
        QVERIFY(rowsOf(panel.metadataEntries()).contains("System:FileName=(mixed)"));

        // A hover leaves the selection's values as they are.
        const int shownBefore = int(shown.size());
        QSignalSpy changed(panel.metadataEntries(), &QAbstractItemModel::dataChanged);
        fixture.browser().focusPhoto(paths[2]);
        QVERIFY(!panel.isPending());
        QCOMPARE(shown.size(), shownBefore);
        QCOMPARE(changed.size(), 0);

        // The filter narrows the shared values; a third photo without the tags mixes the artist.
        panel.setMetadataFilter("artist");
        QCOMPARE(rowsOf(panel.metadataEntries()), QStringList{"IFD0:Artist=Ann"});
        fixture.browser().toggleSelection(paths[2]);
        QTRY_VERIFY(!panel.isPending());
        QCOMPARE(rowsOf(panel.metadataEntries()), QStringList{"IFD0:Artist=(mixed)"});
        QCOMPARE(panel.heading(), QStringLiteral("3 photos selected"));

        // Back to one photo: its own values, under the same filter.
        fixture.browser().clearSelection();
        QVERIFY(!panel.showsSelection());
        QCOMPARE(panel.heading(), QStringLiteral("c.jpg"));
        QCOMPARE(rowsOf(panel.metadataEntries()), QStringList{});
        QCOMPARE(panel.metadataEmptyText(), QStringLiteral("No tag matches the filter."));
        fixture.browser().focusPhoto(paths[0]);
        QCOMPARE(rowsOf(panel.metadataEntries()), QStringList{"IFD0:Artist=Ann"});
    }

    // Photos selected while some of them are still being read: those have no values yet, so
    // what the read ones share is shown as shared, not as "(mixed)", and the heading counts all.
    void photosNotReadYetAreLeftOutOfTheComparison()
    {
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        MetadataPanelModel panel(fixture.browser());
        const QStringList read = fixture.writePhotos({"a.jpg", "b.jpg"});
        const QStringList waiting = fixture.writePhotos({"c.jpg", "d.jpg"});
        QCOMPARE(runExifTool({"-IFD0:Artist=Ann", "-overwrite_original", fixture.photoFolder()}).exitCode, 0);
        QCOMPARE(runExifTool({"-XMP-dc:Title=Dunes", "-overwrite_original", waiting[1]}).exitCode, 0);
        awaitTask(fixture.browser().addPaths(read));

        // Every ExifTool session busy: the next photos stay unread until they are let go.
        ExifToolService& exifTool = fixture.container().read(exifToolServiceProvider);
        std::vector<std::unique_ptr<ExifToolCommandRunner>> held;
        held.push_back(awaitTask(exifTool.holdSession()));
        while (auto another = awaitTask(exifTool.holdAnotherSession()))
            held.push_back(std::move(another));
        auto loading = fixture.browser().addPaths(waiting);
        QVERIFY(fixture.browser().state().isLoading);
        fixture.browser().selectAllPhotos();
        QCOMPARE(panel.heading(), QStringLiteral("4 photos selected"));
        QSignalSpy shown(&panel, &MetadataPanelModel::shown);
        QTRY_COMPARE(shown.size(), 1);
        const QStringList keys{"XMP-dc:Title", "IFD0:Artist"};
        QCOMPARE(rowsOf(panel.metadataEntries(), keys), QStringList{"IFD0:Artist=Ann"});
        QVERIFY(rowsOf(panel.metadataSummary()).contains("Creator=Ann"));
        QCOMPARE(fixture.browser().state().photos.size(), 4);
        QVERIFY(fixture.browser().state().photos.at(2).fullMetadata.empty());

        // Once read, they count: the title only one of them has is mixed.
        held.clear();
        awaitTask(std::move(loading));
        QTRY_COMPARE(rowsOf(panel.metadataEntries(), keys), (QStringList{"IFD0:Artist=Ann", "XMP-dc:Title=(mixed)"}));
        QTRY_VERIFY(!panel.isPending());
        QCOMPARE(panel.heading(), QStringLiteral("4 photos selected"));
    }

    // Many photos selected at once, and the selection changing again before their comparison
    // ran: the panel says its lists wait, never shows the comparison it no longer wants, and
    // ends with the values of the photos selected now.
    void aSelectionChangedWhileComparingShowsOnlyTheLatest()
    {
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        MetadataPanelModel panel(fixture.browser());
        QStringList names;
        for (int i = 0; i < 40; ++i)
            names << QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        const QStringList paths = fixture.writePhotos(names);
        QCOMPARE(runExifTool({"-IFD0:Artist=Ann", "-overwrite_original", fixture.photoFolder()}).exitCode, 0);
        QCOMPARE(runExifTool({"-XMP-dc:Title=Harbour", "-overwrite_original", paths[0]}).exitCode, 0);
        awaitTask(fixture.browser().addPaths(paths));
        const QStringList keys{"XMP-dc:Title", "IFD0:Artist"};
        QCOMPARE(rowsOf(panel.metadataEntries(), keys), (QStringList{"IFD0:Artist=Ann", "XMP-dc:Title=Harbour"}));
        QVERIFY(!panel.isPending());
        QCOMPARE(panel.pendingText(), QString());

        QSignalSpy shown(&panel, &MetadataPanelModel::shown);
        {
            HeldWorkPool held;
            fixture.browser().selectAllPhotos();
            QVERIFY(panel.showsSelection());
            QCOMPARE(panel.heading(), QStringLiteral("40 photos selected"));
            // The first photo's values are still listed: said to be waiting, not current.
            QVERIFY(panel.isPending());
            QCOMPARE(panel.pendingText(), QStringLiteral("Comparing the selected photos..."));
            QCOMPARE(rowsOf(panel.metadataEntries(), keys), (QStringList{"IFD0:Artist=Ann", "XMP-dc:Title=Harbour"}));
            // The comparison of all 40 is handed to the pool, which is busy.
            QTest::qWait(50);
            QCOMPARE(shown.size(), 0);
            // The photo with the title leaves the selection before that comparison ran.
            fixture.browser().toggleSelection(paths[0]);
            QCOMPARE(panel.heading(), QStringLiteral("39 photos selected"));
            QVERIFY(panel.isPending());
        }
        QTRY_VERIFY(!panel.isPending());
        // Shown once, and only what the 39 share: no photo of them has a title.
        QTRY_COMPARE(shown.size(), 1);
        QTest::qWait(50);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(panel.pendingText(), QString());
        QCOMPARE(rowsOf(panel.metadataEntries(), keys), QStringList{"IFD0:Artist=Ann"});
        QVERIFY(rowsOf(panel.metadataEntries()).contains("System:FileName=(mixed)"));
        QVERIFY(rowsOf(panel.metadataSummary()).contains("Creator=Ann"));
        QVERIFY(!rowsOf(panel.metadataSummary()).join(',').contains("Title="));
        // The lists as the pure comparison of exactly those photos gives them.
        QList<SharedTextMap> selected;
        for (const PhotoItem& photo : fixture.browser().state().selectedPhotos())
            selected << photo.fullMetadata;
        QCOMPARE(selected.size(), 39);
        const SelectionMetadata expected = selectionMetadata(selected);
        QCOMPARE(panel.metadataEntries()->rowCount(), int(expected.tags.size()));
        QCOMPARE(panel.metadataSummary()->rowCount(), int(expected.summary.size()));

        // Select all again: the title is back, mixed, once the one comparison arrives.
        fixture.browser().selectAllPhotos();
        QTRY_VERIFY(!panel.isPending());
        QCOMPARE(rowsOf(panel.metadataEntries(), keys), (QStringList{"IFD0:Artist=Ann", "XMP-dc:Title=(mixed)"}));
        QCOMPARE(shown.size(), 2);
    }
};

QUILLMAR_TEST(MetadataPanelTest);
#include "metadata_panel_test.moc"
