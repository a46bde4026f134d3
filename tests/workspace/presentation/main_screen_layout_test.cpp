/*
 * Tests the pure calculations behind the main screen: how the body is divided, how large the grid
 * tiles are, which item or photo counts as current, and how labels and metadata are worded or
 * ordered. Each call gets plain values and returns a result, with no shared state, so the tests
 * can run in any order. Most are tables whose rows sit on either side of a threshold; changing a
 * limit in the layout code therefore means changing the neighbouring rows here as well.
 */
#include "features/workspace/presentation/main_screen_layout.h"
#include "features/workspace/presentation/photo_list_model.h"
#include "features/workspace/presentation/workspace_choices.h"
#include "support/test_registry.h"

#include <QTest>

#include <limits>

// Test columns travel as QVariant, which needs the enum registered as a metatype.
Q_DECLARE_METATYPE(SidePanelPlacement)

using OptionalId = std::optional<QString>;
// With an optional in the column a row can state that there is no id at all, which differs from an
// id that matches nothing.
Q_DECLARE_METATYPE(OptionalId)

class MainScreenLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void bodyLayout_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<SidePanelPlacement>("placement");
        QTest::addColumn<double>("panelWidth");
        QTest::addColumn<double>("panelHeight");
        QTest::addColumn<double>("margin");
        QTest::addColumn<double>("gap");

        using enum SidePanelPlacement;
        // The rows fix these limits: the panel is on the right from a width of 1040, 380 wide from
        // 1280 and 320 before that. Below 1040 it goes underneath from a height of 760, and
        // otherwise it is absent. Only the dimension that the placement uses is set; the other is
        // 0.
        QTest::newRow("1000x700 no panel") << 1000.0 << 700.0 << false << none << 0.0 << 0.0 << 12.0 << 10.0;
        QTest::newRow("1000x800 below") << 1000.0 << 800.0 << false << below << 0.0 << 220.0 << 12.0 << 10.0;
        QTest::newRow("1300x700 right wide") << 1300.0 << 700.0 << false << right << 380.0 << 0.0 << 12.0 << 10.0;
        // Compact does not depend on the placement: it holds when the width is under 820 or the
        // height under 680, and it reduces margin and gap from 12 and 10 to 8 and 6.
        QTest::newRow("1100x650 right compact") << 1100.0 << 650.0 << true << right << 320.0 << 0.0 << 8.0 << 6.0;
        QTest::newRow("1040 is wide enough") << 1040.0 << 700.0 << false << right << 320.0 << 0.0 << 12.0 << 10.0;
        QTest::newRow("1280 gets the wide panel") << 1280.0 << 700.0 << false << right << 380.0 << 0.0 << 12.0 << 10.0;
        QTest::newRow("1039x760 below") << 1039.0 << 760.0 << false << below << 0.0 << 220.0 << 12.0 << 10.0;
        QTest::newRow("1039x759 none") << 1039.0 << 759.0 << false << none << 0.0 << 0.0 << 12.0 << 10.0;
        QTest::newRow("819 wide is compact") << 819.0 << 900.0 << true << below << 0.0 << 220.0 << 8.0 << 6.0;
        QTest::newRow("820x680 not compact") << 820.0 << 680.0 << false << none << 0.0 << 0.0 << 12.0 << 10.0;
        QTest::newRow("679 high is compact") << 900.0 << 679.0 << true << none << 0.0 << 0.0 << 8.0 << 6.0;
    }
    void bodyLayout()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        const auto layout = MainScreenLayout::forBody(width, height);
        QTEST(layout.compact, "compact");
        QTEST(layout.sidePanel, "placement");
        QTEST(layout.sidePanelWidth, "panelWidth");
        QTEST(layout.sidePanelHeight, "panelHeight");
        QTEST(layout.outerMargin, "margin");
        QTEST(layout.sectionGap, "gap");
    }

    void sizeLabel_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("label");
        // The five labels are 55 apart, from 140 to 360. For 220 the step is (220 - 140) / 55 =
        // 1.45, which rounds to 1 and gives Small+.
        QTest::newRow("default 220") << 220.0 << "Small+";
        // Halfway between two steps, (167.5 - 140) / 55 = 0.5, goes up. The row for 332.5 checks
        // the same at step 3.5.
        QTest::newRow("167.5 rounds half up") << 167.5 << "Small+";
        QTest::newRow("167.4 rounds down") << 167.4 << "Small";
        QTest::newRow("140") << 140.0 << "Small";
        QTest::newRow("195") << 195.0 << "Small+";
        QTest::newRow("250") << 250.0 << "Medium";
        QTest::newRow("305") << 305.0 << "Large-";
        QTest::newRow("360") << 360.0 << "Large";
        // Sizes outside 140 to 360 take the nearest end label, so a bad size cannot index outside
        // the labels.
        QTest::newRow("below range") << 20.0 << "Small";
        QTest::newRow("above range") << 900.0 << "Large";
        QTest::newRow("332.5 half") << 332.5 << "Large";
    }
    void sizeLabel()
    {
        QFETCH(double, size);
        QTEST(gridSizeLabel(size), "label");
    }

    void sliderValue_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("position");
        QTest::newRow("inside") << 220.0 << 220.0;
        // A slider position must lie within 140 to 360, so a size beyond either end is shown at
        // that end.
        QTest::newRow("too small") << 100.0 << 140.0;
        QTest::newRow("too large") << 500.0 << 360.0;
    }
    void sliderValue()
    {
        QFETCH(double, size);
        QTEST(gridSliderValue(size), "position");
    }

    void grid_data()
    {
        QTest::addColumn<double>("available");
        QTest::addColumn<double>("gridSize");
        QTest::addColumn<double>("extent");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("tileWidth");
        QTest::addColumn<double>("height");
        const double tall = std::numeric_limits<double>::infinity();

        // The area is narrower than the requested size, so the extent drops to the area's width
        // and the tile does not overflow.
        QTest::newRow("narrow area: one full-width tile") << 100.0 << 250.0 << 100.0 << 1 << 100.0 << tall;
        // ceil(1000 / 228) = 5 columns sharing 1000 - 4 * 8.
        QTest::newRow("1000 at 220") << 1000.0 << 220.0 << 220.0 << 5 << 193.6 << tall;
        // 1000 / 368 is 2.7, so there are 3 columns, and the two gaps leave (1000 - 16) / 3 = 328
        // for each.
        QTest::newRow("1000 at 360") << 1000.0 << 360.0 << 360.0 << 3 << 328.0 << tall;
        // 456 / 228 is exactly 2 and must not be rounded up to a third column. The tiles share 456
        // - 8, which makes 224 each.
        QTest::newRow("exact fit") << 456.0 << 220.0 << 220.0 << 2 << 224.0 << tall;
        // Dividing an infinite width, or NaN in the next row, gives no usable number of columns,
        // so one tile of the requested size is the answer.
        QTest::newRow("unbounded uses the size") << std::numeric_limits<double>::infinity() << 220.0 << 220.0 << 1 << 220.0 << tall;
        QTest::newRow("NaN uses the size") << std::numeric_limits<double>::quiet_NaN() << 250.0 << 250.0 << 1 << 250.0 << tall;
        // An extent of 0 would be no valid cell size, so it never goes below 1 even before the
        // area has a width.
        QTest::newRow("zero width clamps to 1") << 0.0 << 220.0 << 1.0 << 1 << 1.0 << tall;
        // 1000 / 148 is 6.8, hence 7 columns with 6 gaps, 48 in total.
        QTest::newRow("size below 140 lifted") << 1000.0 << 100.0 << 140.0 << 7 << (1000.0 - 48.0) / 7 << tall;
        // A short area: tiles shrink until two rows show, (260 - 8) / 2 * 0.82 = 103.32 wide at most.
        QTest::newRow("short area fits two rows") << 760.0 << 220.0 << 103.32 << 7 << (760.0 - 48.0) / 7 << 260.0;
        // Two rows in a height of 600 would allow a width of (600 - 8) / 2 * 0.82 = 242.72, more
        // than 220, so nothing shrinks.
        QTest::newRow("tall area keeps the size") << 760.0 << 220.0 << 220.0 << 4 << (760.0 - 24.0) / 4 << 600.0;
        // Two rows would need (120 - 8) / 2 * 0.82 = 45.92, which is below the minimum of 80. The
        // tiles stay at 80 and the second row no longer fits.
        QTest::newRow("very short area stops at 80") << 760.0 << 220.0 << 80.0 << 9 << (760.0 - 64.0) / 9 << 120.0;
        // The area's width limits the extent even below that minimum, so 60 wins over 80.
        QTest::newRow("very short and narrow: the width") << 60.0 << 220.0 << 60.0 << 1 << 60.0 << 120.0;
    }
    void grid()
    {
        QFETCH(double, available);
        QFETCH(double, gridSize);
        QFETCH(double, tileWidth);
        QFETCH(double, height);
        const GridGeometry geometry = gridGeometry(available, gridSize, height);
        QFETCH(double, extent);
        // The widths are quotients such as 712 / 7 that have no exact double value, so they are
        // compared with a relative tolerance. That works because no expected size is 0.
        QVERIFY2(qFuzzyCompare(geometry.extent, extent), qPrintable(QString::number(geometry.extent)));
        QTEST(geometry.columns, "columns");
        QVERIFY2(qFuzzyCompare(geometry.tileWidth, tileWidth),
                 qPrintable(QString::number(geometry.tileWidth)));
        // The height follows the shared-out tile width and not the extent: a tile 328 wide is 400
        // high.
        QVERIFY(qFuzzyCompare(geometry.tileHeight, tileWidth / 0.82));
    }

    void effectiveId_data()
    {
        QTest::addColumn<OptionalId>("chosen");
        QTest::addColumn<OptionalId>("fallback");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<OptionalId>("effective");
        const QStringList ids{"a", "b", "c"};
        // An id counts only while it is in the list. The choice is tried first, then the default,
        // and if neither is there the result is no id.
        QTest::newRow("choice wins") << OptionalId("b") << OptionalId("c") << ids << OptionalId("b");
        QTest::newRow("no choice: default") << OptionalId() << OptionalId("c") << ids << OptionalId("c");
        QTest::newRow("chosen item left: default") << OptionalId("gone") << OptionalId("a") << ids << OptionalId("a");
        QTest::newRow("stale default counts as none") << OptionalId() << OptionalId("gone") << ids << OptionalId();
        QTest::newRow("both stale") << OptionalId("x") << OptionalId("y") << ids << OptionalId();
        QTest::newRow("empty catalogue") << OptionalId("a") << OptionalId("a") << QStringList() << OptionalId();
    }
    void effectiveId()
    {
        QFETCH(OptionalId, chosen);
        QFETCH(OptionalId, fallback);
        QFETCH(QStringList, ids);
        QTEST(effectiveItemId(chosen, fallback, ids), "effective");
    }

    void focusedPhoto_data()
    {
        QTest::addColumn<QList<bool>>("selected");
        QTest::addColumn<OptionalId>("focusedPath");
        QTest::addColumn<int>("index");
        // A focused path counts only if a photo has it; then comes the first selected photo, then
        // the first photo, and -1 is left for an empty list.
        QTest::newRow("empty workspace") << QList<bool>{} << OptionalId("/p/0.jpg") << -1;
        QTest::newRow("focus names a photo") << QList<bool>{false, true, true} << OptionalId("/p/2.jpg") << 2;
        QTest::newRow("no focus: first selected") << QList<bool>{false, true, true} << OptionalId() << 1;
        QTest::newRow("stale focus: first selected") << QList<bool>{false, false, true} << OptionalId("/p/9.jpg") << 2;
        QTest::newRow("nothing selected: first photo") << QList<bool>{false, false} << OptionalId() << 0;
    }
    void focusedPhoto()
    {
        QFETCH(QList<bool>, selected);
        QFETCH(OptionalId, focusedPath);
        QList<PhotoRow> photos;
        // Only the flags vary, so the paths are made from the index: row 2 is /p/2.jpg, and
        // /p/9.jpg can match nothing in these short lists.
        for (int i = 0; i < selected.size(); ++i)
            photos.append({QStringLiteral("/p/%1.jpg").arg(i), QStringLiteral("%1.jpg").arg(i), selected[i]});
        QTEST(focusedPhotoIndex(photos, focusedPath), "index");
    }

    void metadataOrder()
    {
        TextMap metadata;
        // Artist and Make differ in the case of their group. A plain comparison would put
        // EXIF:Make before exif:Artist; ignoring case puts Artist first, while the returned keys
        // keep their spelling.
        metadata["XMP-dc:Title"] = "T";
        metadata["EXIF:Make"] = "M";
        metadata["exif:Artist"] = "A";
        metadata["_private"] = "P";
        metadata["Zeta"] = "Z";
        QStringList keys;
        for (const auto& [key, value] : metadataDisplayOrder(metadata))
            keys << key;
        // Lower-cased keys by code unit: "_" (0x5F) sorts before letters.
        QCOMPARE(keys, (QStringList{"_private", "exif:Artist", "EXIF:Make", "XMP-dc:Title", "Zeta"}));
    }

    void countChip_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("text");
        QTest::newRow("2 of 7") << 2 << 7 << QString::fromUtf8("2 selected \u00B7 7 total");
        // Zero is written out like any other count, so the chip keeps its form when the workspace
        // is empty.
        QTest::newRow("none") << 0 << 0 << QString::fromUtf8("0 selected \u00B7 0 total");
    }
    void countChip()
    {
        QFETCH(int, selected);
        QFETCH(int, total);
        QTEST(selectionCountText(selected, total), "text");
    }
};

QUILLMAR_TEST(MainScreenLayoutTest);
#include "main_screen_layout_test.moc"
