// The Shift times and Geotag dialogs, used with the mouse and the keyboard as a person would.
#include "features/apply/application/batch_history_controller.h"
#include "features/timeplace/application/time_place_controller.h"
#include "features/timeplace/presentation/time_place_tools.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "state/providers.h"
#include "state/service_container.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/qml_items.h"
#include "support/qml_warning_guard.h"
#include "support/test_files.h"
#include "support/test_registry.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace testing_support;

namespace {

// Lookups in a dialog that is still loading may give null. The marker keeps such a lookup from
// passing for an item with empty text, which some checks below expect.
QString textOf(QQuickItem* item)
{
    return item ? item->property("text").toString() : QStringLiteral("<no item>");
}

// Asks ExifTool about the file itself, so the check does not depend on what the workspace holds in
// memory. An absent tag gives an empty string.
QString tagOf(const QString& path, const QString& tag)
{
    return runExifTool({"-s3", "-n", "-" + tag, path}).standardOutput.trimmed();
}

// The details of the preview list's rows, in order.
QStringList rowTexts(QQuickItem* list)
{
    // A missing list, or one whose model is of another type, gives no rows instead of a crash, so
    // QTRY_COMPARE can call this again and again while the dialog loads.
    QStringList texts;
    if (!list)
        return texts;
    auto* model = list->property("model").value<TextRowListModel*>();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row);
        texts << model->data(index, TextRowListModel::TitleRole).toString() + ": " +
                     model->data(index, TextRowListModel::DetailRole).toString();
    }
    return texts;
}

// A workspace of photos, all selected, and the buttons of the toolbar in a window.
struct ToolsOnScreen {
    // The steps build on one another: the photos are written and tagged, loaded into the workspace
    // and selected, and then the tools and the QML that uses them are made. Photos are numbered
    // from 1 in the order of the tag lists.
    explicit ToolsOnScreen(const QList<QStringList>& photoTags)
    {
        QDir().mkpath(folder());
        QStringList paths;
        int number = 1;
        for (const QStringList& tags : photoTags) {
            const QString path = writePhoto(folder(), QStringLiteral("photo_%1.jpg").arg(number++));
            QStringList arguments{"-q", "-overwrite_original"};
            arguments << tags << path;
            runExifTool(arguments);
            paths << path;
        }
        // Loading runs as a task and has to end before the next line, since photos that are not
        // yet in the workspace can't be selected.
        awaitTask(photos().addPaths(paths));
        photos().selectAllPhotos();
        tools = std::make_unique<TimePlaceTools>(container.read(timePlaceControllerProvider));

        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        // A small root item made from text hosts the toolbar buttons and hands them the tools
        // object. The URL names no real file; it serves as the base address and appears in error
        // messages.
        component.setData("import QtQuick\nimport Quillmar.Timeplace\n"
                          "Item {\n    id: root\n    required property QtObject toolsObject\n"
                          "    TimePlaceButtons { tools: root.toolsObject }\n}\n",
                          QUrl(QStringLiteral("qrc:/test/ToolsOnScreen.qml")));
        if (!component.isReady())
            qFatal("the buttons did not load: %s", qPrintable(component.errorString()));
        // toolsObject is a required property, so it has to be given at creation; setting it
        // afterwards would be too late and the creation would fail.
        root.reset(component.createWithInitialProperties({{"toolsObject", QVariant::fromValue(tools.get())}}));
        if (!root)
            qFatal("the buttons did not load: %s", qPrintable(component.errorString()));
        auto* item = qobject_cast<QQuickItem*>(root.get());
        // An item made from a component has no visual parent and would not be drawn. This sets the
        // visual parent alone; root still owns the object.
        item->setParentItem(window.contentItem());
        item->setSize(QSize(1100, 760));
        window.resize(1100, 760);
        window.show();
        // A window that is not exposed brings a warning and no failure, so the test goes on and
        // its own checks decide.
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("the window was not exposed");
    }
    // Takes the QML items down while the engine, the window and the tools they use still exist.
    ~ToolsOnScreen() { root.reset(); }

    QString folder() const { return platform.root.path() + "/photos"; }
    PhotoBrowserController& photos() { return container.read(photoBrowserControllerProvider); }
    QQuickItem* item(const QString& name) { return findItem(&window, name); }
    void saveScreenshot(const QString& name)
    {
        // Without the environment variable this does nothing, and ordinary runs are spared the
        // wait.
        const QString shots = qEnvironmentVariable("QUILLMAR_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            QTest::qWait(300);
            window.grabWindow().save(shots + "/" + name + ".png");
        }
    }

    // The order of these members matters: the container is built from the platform and the tools
    // from the container, and the items under root need the tools, the window and the engine.
    // Destruction runs the other way round.
    TestPlatform platform;
    ServiceContainer container{platform.platform()};
    std::unique_ptr<TimePlaceTools> tools;
    QQuickWindow window;
    QQmlEngine engine;
    std::unique_ptr<QObject> root;
};

} // namespace

class TimePlaceQmlTest : public QObject {
    Q_OBJECT

private slots:
    // Shift times: open from the toolbar, type an amount, preview, shift; the History lists it.
    void shiftTimesByAnAmount()
    {
        QmlWarningGuard guard;
        // The second photo has no date taken, so the preview has one row that changes and one that
        // is left alone.
        ToolsOnScreen screen({{"-DateTimeOriginal=2024:02:28 23:58:20"}, {"-Make=Canon"}});
        clickItem(screen.item("timePlaceButton"));
        // The menu item may not exist yet when this is first polled, so its presence is tested
        // before its visibility.
        QTRY_VERIFY(screen.item("shiftTimesItem") && screen.item("shiftTimesItem")->isVisible());
        clickItem(screen.item("shiftTimesItem"));
        QQuickItem* amount = screen.item("shiftAmountField");
        QVERIFY(amount);
        // The dialog has to put the focus in the amount field by itself; the keys below are sent
        // without a click first.
        QTRY_VERIFY(amount->hasActiveFocus());
        QCOMPARE(textOf(screen.item("shiftSummary")), QString("2 photo(s) selected."));
        // Ctrl+A selects the text already in the field, so what is typed next replaces it.
        QTest::keyClick(&screen.window, Qt::Key_A, Qt::ControlModifier);
        typeText(&screen.window, "soon");
        QVERIFY(textOf(screen.item("shiftInputError")).startsWith("Write the amount as"));
        QVERIFY(!screen.item("shiftPreviewButton")->isEnabled());
        QTest::keyClick(&screen.window, Qt::Key_A, Qt::ControlModifier);
        typeText(&screen.window, "+0:05:00");
        QCOMPARE(textOf(screen.item("shiftInputError")), QString());
        // A valid amount is not enough to shift: the apply button waits for a preview of that
        // amount.
        QVERIFY(!screen.item("shiftApplyButton")->isEnabled());
        // Enter in the amount previews.
        QTest::keyClick(&screen.window, Qt::Key_Return);
        // Five minutes after 23:58:20 is 00:03:20 on the next day, 29 February in a leap year. The
        // extra parentheses keep the macro from splitting the list at its commas.
        QTRY_COMPARE(rowTexts(screen.item("shiftPreviewList")),
                     (QStringList{"photo_1.jpg: 2024:02:28 23:58:20 → 2024:02:29 00:03:20",
                                  "photo_2.jpg: no date taken: left as it is"}));
        QCOMPARE(textOf(screen.item("shiftSummary")), QString("1 of 2 photo(s) change."));
        screen.saveScreenshot("shift-times-preview");
        QTRY_VERIFY(screen.item("shiftApplyButton")->isEnabled());
        clickItem(screen.item("shiftApplyButton"));
        // The message marks the end of the batch, so the file can be read right after it.
        QTRY_COMPARE(textOf(screen.item("shiftMessage")), QString("Shifted the times of 1 photo(s)."));
        const QString first = screen.folder() + "/photo_1.jpg";
        QCOMPARE(tagOf(first, "DateTimeOriginal"), QString("2024:02:29 00:03:20"));
        QCOMPARE(screen.container.read(batchHistoryControllerProvider).state().rows.size(), 1);
        // The workspace reads the photo again.
        QTRY_VERIFY(screen.photos().state().photos.constFirst().fullMetadata.contains("ExifIFD:DateTimeOriginal") &&
                    screen.photos().state().photos.constFirst().fullMetadata.at("ExifIFD:DateTimeOriginal") ==
                        "2024:02:29 00:03:20");
        // Changing the amount asks for a new preview before another shift.
        clickItem(amount);
        // The typed digit changes the amount wherever the click put the cursor, and the earlier
        // preview no longer counts. The button has to be disabled at once, as the next check does
        // not wait.
        typeText(&screen.window, "1");
        QVERIFY(!screen.item("shiftApplyButton")->isEnabled());
        QTest::keyClick(&screen.window, Qt::Key_Escape);
        // Either outcome counts as closed: the dialog is gone, or it still exists with its field
        // hidden.
        QTRY_VERIFY(!screen.item("timeShiftDialog") || !screen.item("shiftAmountField")->isVisible());
        // Lets the workspace finish reading photos before the warnings are collected and the
        // screen is destroyed.
        QTRY_VERIFY(!screen.photos().state().isLoading);
        QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join('\n')));
    }

    // Geotag: choose the track in the file dialog, preview the positions and the reasons, write.
    void geotagFromAChosenTrack()
    {
        QmlWarningGuard guard;
        // In UTC the first photo is from 10:04:30, between two points of the track, and the second
        // from 07:00, three hours before it starts.
        ToolsOnScreen screen({{"-DateTimeOriginal=2024:06:01 12:04:30", "-OffsetTimeOriginal=+02:00"},
                              {"-DateTimeOriginal=2024:06:01 09:00:00", "-OffsetTimeOriginal=+02:00"}});
        QString points;
        // One point a minute from 10:00 to 10:10 UTC, each 0.01 degrees further north, 0.02
        // further east and 10 m higher than the last.
        for (int minute = 0; minute <= 10; ++minute) {
            points += QString("<trkpt lat=\"%1\" lon=\"%2\"><ele>%3</ele><time>2024-06-01T10:%4:00Z</time></trkpt>\n")
                          .arg(48.0 + minute * 0.01, 0, 'f', 6)
                          .arg(11.0 + minute * 0.02, 0, 'f', 6)
                          .arg(500 + minute * 10)
                          .arg(minute, 2, 10, QLatin1Char('0'));
        }
        const QString track = screen.platform.root.path() + "/walk.gpx";
        writeFile(track, ("<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\" "
                          "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>\n" + points +
                          "</trkseg></trk></gpx>\n").toUtf8());
        // The fake file dialog takes its answer from this queue, so the answer has to be there
        // before the button is pressed.
        screen.platform.fileDialogs->openAnswers.push_back({track});

        clickItem(screen.item("timePlaceButton"));
        QTRY_VERIFY(screen.item("geotagItem") && screen.item("geotagItem")->isVisible());
        clickItem(screen.item("geotagItem"));
        // The focus has to start on this button, because the Space key below goes to whatever item
        // has it.
        QTRY_VERIFY(screen.item("chooseTracksButton") && screen.item("chooseTracksButton")->hasActiveFocus());
        QCOMPARE(textOf(screen.item("tracksText")), QString("No track log chosen."));
        QVERIFY(!screen.item("geotagPreviewButton")->isEnabled());
        // Space presses the focused button: the file dialog.
        QTest::keyClick(&screen.window, Qt::Key_Space);
        QTRY_COMPARE(textOf(screen.item("tracksText")), QString("walk.gpx"));
        // The request the fake dialog recorded shows that it was asked for GPX files.
        QVERIFY(screen.platform.fileDialogs->requests.constLast().extensions.contains("gpx"));
        clickItem(screen.item("geotagPreviewButton"));
        // Half way between 10:04 and 10:05: latitude 48.04 to 48.05, longitude 11.08 to 11.10,
        // height 540 to 550 m. The list shows degrees with six decimals, and the reason in place
        // of a position for the photo that gets none.
        QTRY_COMPARE(rowTexts(screen.item("geotagPreviewList")),
                     (QStringList{"photo_1.jpg: 48.045000, 11.090000, 545 m",
                                  "photo_2.jpg: taken before the track starts"}));
        QCOMPARE(textOf(screen.item("geotagSummary")), QString("1 of 2 photo(s) get a position."));
        screen.saveScreenshot("geotag-preview");
        QTRY_VERIFY(screen.item("geotagApplyButton")->isEnabled());
        clickItem(screen.item("geotagApplyButton"));
        QTRY_COMPARE(textOf(screen.item("geotagMessage")), QString("Added positions to 1 photo(s)."));
        // Both photos are read from disk: the first has its position, and the second must have no
        // latitude at all.
        QCOMPARE(tagOf(screen.folder() + "/photo_1.jpg", "GPSLatitude").toDouble(), 48.045);
        QVERIFY(tagOf(screen.folder() + "/photo_2.jpg", "GPSLatitude").isEmpty());
        QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join('\n')));
    }
};

QUILLMAR_TEST(TimePlaceQmlTest);
#include "time_place_qml_test.moc"
