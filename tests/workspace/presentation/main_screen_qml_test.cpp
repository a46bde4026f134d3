/*
 * Drives the workspace's main screen in a real window with clicks, key presses, pointer moves and
 * drag events, and checks the outcome in the QML items, in the controllers' state and in the files
 * on disk. Apart from the guard check and the preview row test, the tests build a
 * WorkspaceFixture, wait for its loads and then build a ScreenUnderTest on the fixture's
 * container; as locals end in reverse order, the window is gone before the container it uses.
 * Items are found by objectName, so renaming one in QML breaks the lookups here. Results that
 * arrive through the event loop are awaited with the QTRY macros, and a guard opened in init and
 * read in cleanup turns stray warnings into failures.
 */
#include "app/quillmar_metadata_app.h"
#include "features/apply/application/apply_controller.h"
#include "features/workspace/presentation/thumbnail_provider.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "ui/transient_messages.h"
#include "support/await_task.h"
#include "support/qml_items.h"
#include "support/qml_warning_guard.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "workspace_fixture.h"

#include <QDate>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>


using namespace testing_support;

namespace {

// Walks the item tree parent first and children in childItems order, so the result can be compared
// with an expected list in which the order counts. An item hidden by itself or by an ancestor adds
// nothing, and a null root leaves the list as it was.
void collectTexts(QQuickItem* root, const QString& name, QStringList& texts)
{
    if (!root)
        return;
    if (root->objectName() == name && root->isVisible())
        texts << root->property("text").toString();
    for (QQuickItem* child : root->childItems())
        collectTexts(child, name, texts);
}

// The main screen in a window of its own, on the fixture's container.
struct ScreenUnderTest {
    // The size is a parameter because the layout depends on it; the default is wide enough for the
    // side panel to stand beside the photos. The constructor returns once the window is exposed,
    // or warns if that never happens, and the warning then counts against the running test.
    explicit ScreenUnderTest(WorkspaceFixture& fixture, QSize size = QSize(1300, 820))
        : presentation(fixture.container(), messages)
    {
        // A queue of its own, so that no message of an earlier test is still waiting.
        TransientMessages::install(&messages);
        // The engine is prepared before setSource below, since a qrc source is loaded and its
        // items are created during that call: imports are resolved and the first bindings run
        // there.
        ThumbnailProvider::installInto(view.engine());
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // The root item takes the view's size, so resizing the window is enough to make the screen
        // lay itself out again.
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        QVariantMap properties = presentation.properties();
        properties.insert(QStringLiteral("isActive"), true);
        // Initial properties have an effect only if they are set before the source is loaded. They
        // are in place while the root item is created, so bindings do not first run without the
        // models.
        view.setInitialProperties(properties);
        view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Quillmar/Workspace/MainScreen.qml")));
        view.resize(size);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            qWarning("the main screen's window was not exposed");
    }
    // Searches the whole window, so that items of open popups (dialogs, drop-down lists) count.
    QQuickItem* item(const QString& name) { return findItem(&view, name); }
    // A missing item gives a text that names it instead of a null access, so a failed comparison
    // says which objectName was not found.
    QString text(const QString& name)
    {
        QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QStringLiteral("<no item %1>").arg(name);
    }
    // Dialogs are QObjects and not items of the visual tree, so the item search cannot return
    // them; this goes through the object tree instead. The result is null for an unknown name, and
    // callers check it before use.
    QObject* popup(const QString& name) { return view.rootObject()->findChild<QObject*>(name); }
    // Opens a drop-down of the workflow bar and clicks the entry with this label.
    void choose(const QString& selector, const QString& label)
    {
        // The selector is a wrapper, and the clickable drop-down is the item "combo" inside it.
        // Its entries carry their label in the objectName, as in "choice:Holiday", and have to be
        // searched for in the whole window because the open list is not a child of the selector.
        click(findItem(item(selector), "combo"));
        QTRY_VERIFY(item("choice:" + label));
        QTRY_VERIFY(item("choice:" + label)->isVisible());
        // Let the drop-down finish opening before the click.
        QTRY_COMPARE(findItem(item(selector), "combo")->property("popup").value<QObject*>()->property("opened").toBool(), true);
        click("choice:" + label);
    }
    // An unknown container gives an empty list, as collectTexts accepts null.
    QStringList texts(const QString& container, const QString& name)
    {
        QStringList found;
        collectTexts(item(container), name, found);
        return found;
    }
    // False for an item that does not exist as well as for one that is hidden. Tests that need to
    // know that an item was unloaded check item() for null instead.
    bool shown(const QString& name)
    {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    void click(QQuickItem* target, Qt::KeyboardModifiers modifiers = {}) { clickItem(target, modifiers); }
    void click(const QString& name, Qt::KeyboardModifiers modifiers = {}) { click(item(name), modifiers); }
    // The order of these three members matters: presentation is constructed with messages, so
    // messages comes first, and destruction runs backwards from the view through presentation to
    // messages.
    TransientMessages messages{nullptr};
    // The screen's models as the shell makes them; the view ends first.
    MainScreenPresentation presentation;
    // Declared last and so destroyed first: the QML items are gone before the models they are
    // bound to.
    QQuickView view;
};

} // namespace

// Qt Test runs init and cleanup around every data row, not just around every function, so each row
// has a warning guard of its own. The guard is optional so that it exists only between the two.
class MainScreenQmlTest : public QObject {
    Q_OBJECT
    std::optional<QmlWarningGuard> warnings;

private slots:
    // The style has to be chosen before the first Qt Quick Controls type is loaded in the process,
    // which is why it is set here and not in ScreenUnderTest.
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }
    // Every test fails on a warning printed while it ran (a broken binding, a missing type).
    void init() { warnings.emplace(); }
    void cleanup()
    {
        // The list is taken and the guard ended before the check, because QVERIFY2 returns on
        // failure and would otherwise leave the guard in place after the test.
        const QStringList printed = warnings->warnings();
        warnings.reset();
        QVERIFY2(printed.isEmpty(), qPrintable(printed.join('\n')));
    }

    // The guard does see the engine's warnings (otherwise "no warnings" would prove nothing).
    void warningCheckSeesQmlWarnings()
    {
        // Opened while the guard from init is active. The warning provoked below has to end up in
        // the probe alone, as cleanup fails the test if the outer guard holds anything.
        QmlWarningGuard probe;
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The unknown name is an error when the binding runs, not when the component is compiled.
        // So create() still returns an item, and the mistake shows up as a printed warning.
        component.setData("import QtQuick\nItem { width: noSuchName.width }", QUrl("qrc:/check/Broken.qml"));
        std::unique_ptr<QObject> item(component.create());
        QVERIFY(item);
        QVERIFY(!probe.warnings().isEmpty());
    }

    // A preview row gives the new name its whole width first: a long list of files renamed with
    // the photo is cut (and shown whole on hover), never the name the photo gets.
    void previewRowKeepsTheNewNameWhole_data()
    {
        // The note is the input and noteCut the expected truncation. The new name has no column,
        // since it must stay uncut in every row.
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("noteCut");
        QTest::newRow("no note") << QString() << false;
        QTest::newRow("short note") << QStringLiteral("no date taken: file time") << false;
        QTest::newRow("long companions")
            << QStringLiteral("with IMG_0001.CR2 → 2003-12-04_001.CR2, IMG_0001.xmp → 2003-12-04_001.xmp, "
                              "IMG_0001.pp3 → 2003-12-04_001.pp3")
            << true;
    }
    void previewRowKeepsTheNewNameWhole()
    {
        QFETCH(QString, note);
        QFETCH(bool, noteCut);
        // The row gets a bare view of its own, 720 wide, so that the width it has to share out is
        // fixed and does not depend on the main screen's layout.
        QQuickView view;
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(720, 32);
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(view.engine());
        // The component is made from inline source so that PreviewRow can be created alone. If the
        // import or the type cannot be resolved, create() returns null and errorString below says
        // why.
        component.setData("import QtQuick\nimport Quillmar.Apply\nPreviewRow {}", QUrl("qrc:/check/Row.qml"));
        auto* row = qobject_cast<QQuickItem*>(component.create());
        QVERIFY2(row, qPrintable(component.errorString()));
        // The texts are set before the row is shown, so that the layout to be measured already has
        // all of them to place.
        row->setProperty("fileName", QStringLiteral("IMG_0001.JPG"));
        row->setProperty("newName", QStringLiteral("2003-12-04_001.JPG"));
        row->setProperty("note", note);
        view.setContent(QUrl("qrc:/check/Row.qml"), &component, row);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        QQuickItem* newName = findItem(row, QStringLiteral("previewNewName"));
        QQuickItem* noteLabel = findItem(row, QStringLiteral("previewNote"));
        QVERIFY(newName && noteLabel);
        // The width is zero until the layout has run; checking for truncation earlier would look
        // at a row that has not been laid out.
        QTRY_VERIFY(newName->width() > 0);
        QVERIFY2(!newName->property("truncated").toBool(), "the new name is cut");
        QCOMPARE(noteLabel->property("truncated").toBool(), noteCut);
        if (!note.isEmpty()) {
            // A note must begin where the new name ends or further right, and must end inside the
            // row. An empty note takes no part in this, as its position means nothing.
            QVERIFY(noteLabel->x() >= newName->x() + newName->width());
            QVERIFY(noteLabel->x() + noteLabel->width() <= row->width());
        }
    }

    // With no photos the parts that work on photos are hidden, while the side panel stays and says
    // that nothing is focused. The root object is checked first, since it is null when the QML
    // failed to load.
    void emptyWorkspaceShowsOnlyTheImportPanel()
    {
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        ScreenUnderTest screen(fixture);
        QVERIFY(screen.view.rootObject());
        QTRY_VERIFY(screen.shown("emptyPanel"));
        // The name doubles as the failure message, so a failing run tells which part was showing.
        for (const char* absent : {"toolbar", "workflowBar", "photoArea", "previewSlot", "applyBarSlot"})
            QVERIFY2(!screen.shown(absent), absent);
        QVERIFY(screen.shown("sidePanel"));
        QVERIFY(screen.shown("noFocusText"));
        QCOMPARE(screen.item("emptyTitle")->property("text").toString(), QStringLiteral("Start with photos"));
    }

    // The rows pin the outcome at three widths, not the exact switching points: the panel goes
    // from 380 to 320 somewhere between 1300 and 1100, and disappears somewhere between 1100 and
    // 1000.
    void sidePanelFollowsTheWindowSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("panelShown");
        QTest::addColumn<double>("panelWidth");
        QTest::newRow("1300x700: right, 380") << QSize(1300, 700) << true << 380.0;
        QTest::newRow("1100x650: right, 320") << QSize(1100, 650) << true << 320.0;
        QTest::newRow("1000x700: none") << QSize(1000, 700) << false << 0.0;
    }
    void sidePanelFollowsTheWindowSize()
    {
        QFETCH(QSize, size);
        QFETCH(bool, panelShown);
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        ScreenUnderTest screen(fixture, size);
        // The panel follows from the root's width, so the root must have taken the window's size
        // before anything is compared.
        QTRY_COMPARE(screen.view.rootObject()->width(), double(size.width()));
        // The width is compared only for a shown panel; with no panel expected, the item need not
        // exist and panelWidth is just a filler.
        QCOMPARE(screen.shown("sidePanel"), panelShown);
        if (panelShown)
            QTEST(screen.item("sidePanel")->width(), "panelWidth");
    }

    // A small window: the photos keep two whole rows, the metadata opens over them from a
    // button, and the preview's toggle moves into the apply bar.
    void smallWindowKeepsTwoRowsAndTheMetadataWithinReach()
    {
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        QStringList names;
        // Numbers are padded to two digits, giving photo_01.jpg to photo_12.jpg, so that the order
        // by name is also the order by number.
        for (int i = 1; i <= 12; ++i)
            names << QStringLiteral("photo_%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        fixture.addPhotos(names);
        ScreenUnderTest screen(fixture, QSize(800, 460));
        // The loop below uses the card of every photo without a null check, so it must not start
        // before the last one has been created.
        QTRY_VERIFY(screen.item("photoCard:photo_12.jpg"));
        QQuickItem* area = screen.item("photoArea");
        // Area and cards have different parents; both rectangles are mapped to the scene so that
        // they can be compared.
        const QRectF areaRect = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
        // Counts rows, not cards. Cards of one row share a top, so only the first whole card of a
        // row lies below lastTop. With tops of 90, 90, 90, 250 and all four cards inside the area,
        // the count goes to 1 at the first card, stays there for two, and reaches 2 at the fourth.
        // Starting at -1 lets a row at the very top count too, and a card cut by the area's edge
        // is passed over.
        int wholeRows = 0;
        double lastTop = -1;
        for (const QString& name : names) {
            QQuickItem* card = screen.item("photoCard:" + name);
            const QRectF rect = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
            if (rect.top() > lastTop && areaRect.contains(rect)) {
                ++wholeRows;
                lastTop = rect.top();
            }
        }
        QVERIFY2(wholeRows >= 2, qPrintable(QStringLiteral("%1 whole row(s) in an area %2 high")
                                                .arg(wholeRows)
                                                .arg(areaRect.height())));

        // In this size the panel is away until asked for. Opened, it may take at most 360 of the
        // window's 800, so part of the photos stays in view.
        QVERIFY(!screen.shown("sidePanel"));
        QVERIFY(screen.shown("metadataOverlayButton"));
        screen.click("metadataOverlayButton");
        QTRY_VERIFY(screen.shown("sidePanel"));
        QVERIFY(screen.item("sidePanel")->width() <= 360);
        screen.click("closeMetadataOverlay");
        QTRY_VERIFY(!screen.shown("sidePanel"));

        // The ordinary toggle must be gone here, so that the one in the apply bar is the way to
        // the preview. Nothing is selected, hence the empty preview after the click.
        QVERIFY(!screen.shown("previewToggle"));
        QVERIFY(!screen.shown("previewSlot"));
        screen.click("barPreviewToggle");
        QTRY_VERIFY(screen.shown("previewSlot"));
        QTRY_VERIFY(screen.shown("previewEmpty"));

        // Wide enough again: the panel stands beside the photos and the button goes.
        screen.view.resize(1300, 820);
        QTRY_VERIFY(screen.shown("sidePanel"));
        QVERIFY(!screen.shown("metadataOverlayButton"));
        QVERIFY(screen.shown("previewToggle"));
    }

    void pickedPhotosShowInTheGridAndSelectByClick()
    {
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        ScreenUnderTest screen(fixture);
        // The hint names this system's file manager, not another system's.
        QCOMPARE(screen.text("emptyHint"),
                 QStringLiteral("Drag images into this window or open your file manager to select files."));
        // The answer is queued before the click, because the picker that the click opens takes its
        // files from this queue.
        fixture.dialogs().openAnswers.push_back(fixture.writePhotos({"first.jpg", "second.jpg", "third.png"}));
        screen.click("emptyPickButton");
        QTRY_VERIFY(screen.item("photoCard:third.png"));
        QVERIFY(screen.shown("toolbar"));
        QVERIFY(screen.shown("workflowBar"));
        QVERIFY(!screen.shown("emptyPanel"));
        QVERIFY(screen.item("photoCard:first.jpg"));
        QVERIFY(screen.item("photoCard:second.jpg"));
        // Loading finished and the thumbnails decoded.
        QTRY_VERIFY(!fixture.browser().state().isLoading);
        // The photo list being complete says nothing about the pictures, which load in their own
        // time; hence a second wait on the image itself.
        QQuickItem* image = findItem(screen.item("photoCard:second.jpg"), "previewImage");
        QVERIFY(image);
        QTRY_COMPARE(image->property("status").toInt(), 1);

        QCOMPARE(screen.item("removeSelectedButton")->isEnabled(), false);
        screen.click("photoCard:second.jpg");
        // Index 1 is second.jpg, as the photos keep the order in which they were picked.
        QTRY_COMPARE(fixture.browser().state().photos.at(1).isSelected, true);
        QCOMPARE(screen.item("countText")->property("text").toString(), QString::fromUtf8("1 selected \u00B7 3 total"));
        QCOMPARE(screen.item("removeSelectedButton")->isEnabled(), true);
        // The border is a grouped QML property, so it comes back as an object whose width has to
        // be read in a second step.
        QCOMPARE(screen.item("photoCard:second.jpg")->property("border").value<QObject*>()->property("width").toInt(), 2);
        QCOMPARE(screen.item("focusedFileName")->property("text").toString(), QStringLiteral("second.jpg"));

        // Clicking the same tile again takes the selection back.
        screen.click("photoCard:second.jpg");
        QTRY_COMPARE(fixture.browser().state().photos.at(1).isSelected, false);
    }

    void hoverFocusesAPhoto()
    {
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        fixture.addPhotos({"a.jpg", "b.jpg"});
        ScreenUnderTest screen(fixture);
        QTRY_VERIFY(screen.item("photoCard:b.jpg"));
        // Before any hover the first photo is the focused one, so the change to b.jpg below is
        // caused by the pointer.
        QCOMPARE(screen.item("focusedFileName")->property("text").toString(), QStringLiteral("a.jpg"));
        QQuickItem* card = screen.item("photoCard:b.jpg");
        // The pointer comes in from outside the photos, then rests on the second one.
        QTest::mouseMove(&screen.view, QPoint(2, 2));
        QTest::mouseMove(&screen.view, card->mapToScene(QPointF(card->width() / 2, card->height() / 2)).toPoint());
        QTRY_COMPARE(screen.item("focusedFileName")->property("text").toString(), QStringLiteral("b.jpg"));
    }

    void listAndGridSwitch()
    {
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        fixture.addPhotos({"one.jpg", "two.jpg"});
        ScreenUnderTest screen(fixture);
        // The switch replaces one view by the other: the grid must no longer exist in list mode,
        // not merely be hidden. The chosen mode is also checked in the settings, which is where it
        // is kept.
        QTRY_VERIFY(screen.item("photoGrid"));
        QVERIFY(screen.shown("gridSizeControl"));

        screen.click("listSegment");
        QTRY_VERIFY(screen.item("photoRow:two.jpg"));
        QCOMPARE(fixture.settings().state().photoViewMode, PhotoViewMode::list);
        QVERIFY(!screen.item("photoGrid"));
        QVERIFY(!screen.shown("gridSizeControl"));
        QVERIFY(!findItem(screen.item("photoRow:two.jpg"), "selectedMark")->isVisible());
        screen.click("photoRow:two.jpg");
        QTRY_VERIFY(findItem(screen.item("photoRow:two.jpg"), "selectedMark")->isVisible());
        QVERIFY(!findItem(screen.item("photoRow:one.jpg"), "selectedMark")->isVisible());

        screen.click("gridSegment");
        QTRY_VERIFY(screen.item("photoCard:one.jpg"));
        QCOMPARE(fixture.settings().state().photoViewMode, PhotoViewMode::grid);
    }

    // Shift+click selects a range in both views; selected tiles carry the list's check mark.
    void shiftClickSelectsARange_data()
    {
        QTest::addColumn<QString>("view");
        // The rows hold the prefix of the objectName, so one test body serves both views:
        // "photoCard:" + "b.jpg" in the grid, "photoRow:" + "b.jpg" in the list.
        QTest::newRow("grid") << "photoCard:";
        QTest::newRow("list") << "photoRow:";
    }
    void shiftClickSelectsARange()
    {
        QFETCH(QString, view);
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        fixture.addPhotos({"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"});
        ScreenUnderTest screen(fixture);
        if (view == "photoRow:")
            screen.click("listSegment");
        QTRY_VERIFY(screen.item(view + "e.jpg"));
        // Reads the selection from what the user sees, the check marks, and returns the names in
        // display order.
        const auto marked = [&] {
            QStringList names;
            for (const QString& name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"}) {
                if (findItem(screen.item(view + name), "selectedMark")->isVisible())
                    names << name;
            }
            return names;
        };
        QCOMPARE(marked(), QStringList{});

        screen.click(view + "b.jpg");
        // The plain click on b starts the range and the click on d ends it, so c is selected
        // without having been touched.
        screen.click(view + "d.jpg", Qt::ShiftModifier);
        QTRY_COMPARE(marked(), (QStringList{"b.jpg", "c.jpg", "d.jpg"}));
        // A plain click still toggles one photo.
        screen.click(view + "c.jpg");
        QTRY_COMPARE(marked(), (QStringList{"b.jpg", "d.jpg"}));
        // c was clicked last and is unselected now, while b and d are selected. A range running
        // backwards from c to a selects a, b and c, and d keeps its mark, which makes four. Had
        // the range started from b, c would be missing; had it replaced the selection, d would be.
        screen.click(view + "a.jpg", Qt::ShiftModifier);
        QTRY_COMPARE(marked(), (QStringList{"a.jpg", "b.jpg", "c.jpg", "d.jpg"}));
    }

    // Tab reaches the photos; the arrows move the focused photo and Space selects it.
    void photosAreReachableByKeyboard()
    {
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        fixture.addPhotos({"a.jpg", "b.jpg", "c.jpg"});
        ScreenUnderTest screen(fixture);
        // An item has active focus only in an active window, so without this the focus checks
        // below could not succeed.
        screen.view.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&screen.view));
        QTRY_VERIFY(screen.item("photoGrid"));
        QQuickItem* grid = screen.item("photoGrid");
        // The number of Tab presses before the grid depends on the controls in front of it. The
        // limit of 30 makes an unreachable grid a failure instead of an endless loop.
        for (int presses = 0; presses < 30 && !grid->hasActiveFocus(); ++presses)
            QTest::keyClick(&screen.view, Qt::Key_Tab);
        QVERIFY(grid->hasActiveFocus());
        QTRY_VERIFY(findItem(screen.item("photoCard:a.jpg"), "focusRing")->isVisible());

        // The arrow moves the focus without selecting; Space then selects the focused photo and
        // leaves the first one alone.
        QTest::keyClick(&screen.view, Qt::Key_Right);
        QTRY_COMPARE(screen.text("focusedFileName"), QStringLiteral("b.jpg"));
        QVERIFY(!findItem(screen.item("photoCard:a.jpg"), "focusRing")->isVisible());
        QTest::keyClick(&screen.view, Qt::Key_Space);
        QTRY_VERIFY(fixture.browser().state().photos.at(1).isSelected);
        QVERIFY(!fixture.browser().state().photos.at(0).isSelected);
    }

    void errorNoticeInBothForms_data()
    {
        QTest::addColumn<bool>("fullDetails");
        QTest::addColumn<bool>("fullMessageShown");
        QTest::newRow("short line") << false << false;
        QTest::newRow("full message") << true << true;
    }
    void errorNoticeInBothForms()
    {
        QFETCH(bool, fullDetails);
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        // The setting is awaited before the screen exists, so the notice is in the wanted form
        // from the start.
        awaitTask(fixture.settings().setShowFullErrorDetails(fullDetails));
        ScreenUnderTest screen(fixture);
        // Makes the picker fail when the click opens it, which is the simplest way to an error in
        // the browser's state.
        fixture.dialogs().failToOpen = true;
        screen.click("emptyPickButton");
        QTRY_VERIFY(screen.shown("errorNoticeBottom"));
        const QString shownText = findItem(screen.item("errorNoticeBottom"), "errorText")->property("text").toString();
        // QTEST compares with the named data column. In the short form the technical text must not
        // appear at all, and the general sentence stands in its place.
        QTEST(shownText.startsWith("Could not open photo picker: "), "fullMessageShown");
        if (!fullDetails)
            QCOMPARE(shownText, QStringLiteral("Something needs attention. Full details are saved in Settings."));
        // Dismissing has to clear the error in the controller too, not just hide the notice.
        screen.click(findItem(screen.item("errorNoticeBottom"), "dismissButton"));
        QTRY_VERIFY(!screen.shown("errorNoticeBottom"));
        QVERIFY(!fixture.browser().state().errorMessage.has_value());
    }

    // Files and a folder dragged from a file manager (a text/uri-list drag) onto the window.
    void droppedFilesFromAFileManagerAreAdded()
    {
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        ScreenUnderTest screen(fixture);
        const QStringList photos = fixture.writePhotos({"dropped.jpg", "other.jpg"});
        // The folder stays empty and sits between the two photos in the drag: it must neither stop
        // the import nor add an entry, so two photos are expected from three URLs.
        QDir().mkpath(fixture.photoFolder() + "/album");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(photos[0]), QUrl::fromLocalFile(fixture.photoFolder() + "/album"),
                      QUrl::fromLocalFile(photos[1])});
        // A third across and half way down, (433, 410) in the default window, which is over the
        // photo side and clear of the panel on the right.
        const QPoint centre(screen.view.width() / 3, screen.view.height() / 2);

        // The events are sent in the order a real drag has: enter, move, drop. The drop goes to
        // whatever accepted the enter event, so leaving that out would lose the files. sendEvent
        // returns after delivery, so the acceptance can be read at once and the mime data may live
        // on the stack.
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&screen.view, &enter);
        QVERIFY(enter.isAccepted());
        QDragMoveEvent move(centre + QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&screen.view, &move);
        // The frame fades in and out, so its opacity is awaited at both ends.
        QTRY_COMPARE(screen.item("dropFrame")->opacity(), 1.0);
        QCOMPARE(screen.text("emptyTitle"), QStringLiteral("Drop photos to import"));

        QDropEvent drop(QPointF(centre + QPoint(5, 5)), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&screen.view, &drop);
        QTRY_VERIFY(screen.item("photoCard:other.jpg"));
        QVERIFY(screen.item("photoCard:dropped.jpg"));
        QTRY_VERIFY(!fixture.browser().state().isLoading);
        QCOMPARE(fixture.browser().state().photos.size(), 2);
        // The drop also has to end the dragging state, as no leave event follows it.
        QVERIFY(!fixture.browser().state().isDragging);
        QTRY_COMPARE(screen.item("dropFrame")->opacity(), 0.0);
    }

    // A new user's way through the screen: pick photos, choose a template and a rule, select,
    // open the preview, refuse the confirmation once, then accept it for good.
    void clickThroughFromPickingToAnAppliedBatch()
    {
        // The pairs are id and label: the drop-downs show the label, while settings refer to the
        // id. One template and one naming rule are enough for a batch.
        WorkspaceFixture fixture({{"holiday", "Holiday"}}, {{"dated", "Dated"}});
        fixture.waitForLoads();
        ScreenUnderTest screen(fixture);
        fixture.dialogs().openAnswers.push_back(fixture.writePhotos({"first.jpg", "second.jpg"}));
        screen.click("emptyPickButton");
        QTRY_VERIFY(screen.item("photoCard:second.jpg"));
        QTRY_VERIFY(!fixture.browser().state().isLoading);
        // Photos alone are not enough to apply; the button stays off until template, rule and
        // selection are all there.
        QCOMPARE(screen.item("applyButton")->isEnabled(), false);

        screen.choose("templateSelector", "Holiday");
        QTRY_COMPARE(findItem(screen.item("templateSelector"), "combo")->property("displayText").toString(),
                     QStringLiteral("Holiday"));
        screen.choose("conventionSelector", "Dated");
        screen.click("photoCard:first.jpg");
        screen.click("photoCard:second.jpg");
        QTRY_COMPARE(screen.text("applyStatus"), QStringLiteral("2 photo(s) ready"));
        QVERIFY(screen.item("applyButton")->isEnabled());

        // The rule gives the current year and a three-digit counter. In a run in 2031 first.jpg
        // would become 2031_001.jpg and second.jpg 2031_002.jpg.
        const QString year = QString::number(QDate::currentDate().year());
        const QStringList newNames{year + "_001.jpg", year + "_002.jpg"};
        QVERIFY(!screen.shown("previewList"));
        screen.click("previewToggle");
        QTRY_VERIFY(screen.shown("previewList"));
        QTRY_COMPARE(screen.texts("previewList", "previewNewName"), newNames);
        QCOMPARE(screen.texts("previewList", "previewCurrentName"), (QStringList{"first.jpg", "second.jpg"}));

        // Escape closes the confirmation and starts nothing.
        QObject* confirmation = screen.popup("applyConfirmDialog");
        QVERIFY(confirmation);
        screen.click("applyButton");
        QTRY_VERIFY(confirmation->property("opened").toBool());
        // The dialog names the rule and the template in use and lists the value to be written and
        // the new names, the same ones the preview showed.
        QCOMPARE(screen.text("confirmMessage"),
                 QStringLiteral("This will change 2 photo(s) using \"Dated\" and \"Holiday\"."));
        QCOMPARE(screen.texts("confirmValues", "confirmValueKey"), QStringList{"XMP.Title"});
        QCOMPARE(screen.texts("confirmValues", "confirmValue"), QStringList{"From Holiday"});
        QCOMPARE(screen.texts("confirmList", "confirmNewName"), newNames);
        QTRY_VERIFY(screen.item("confirmAccept")->hasActiveFocus());
        QTest::keyClick(&screen.view, Qt::Key_Escape);
        // "visible" turns false only when the closing transition is over, while "opened" already
        // does so when it starts. Waiting for the former makes sure the next click does not land
        // on a dialog still fading out.
        QTRY_VERIFY(!confirmation->property("visible").toBool());
        // The folder itself is checked: a refused confirmation leaves both files under their old
        // names.
        QCOMPARE(QDir(fixture.photoFolder()).entryList(QDir::Files), (QStringList{"first.jpg", "second.jpg"}));
        QCOMPARE(screen.text("applyButton"), QStringLiteral("Apply"));

        // Accepted with "Don't show again": the photos are written and renamed, the grid follows.
        screen.click("applyButton");
        QTRY_VERIFY(confirmation->property("opened").toBool());
        // The earlier refusal must not have ticked the box.
        QCOMPARE(screen.item("dontShowAgain")->property("checked").toBool(), false);
        screen.click("dontShowAgain");
        QTRY_VERIFY(screen.item("dontShowAgain")->property("checked").toBool());
        // Enter accepts, wherever the focus is in the dialog but on Cancel.
        QTest::keyClick(&screen.view, Qt::Key_Return);
        // entryList sorts by name, so the result compares directly with newNames. The exact match
        // also shows that no old name and no extra file is left behind. The time limit is long
        // because external metadata writes are part of the batch.
        QTRY_COMPARE_WITH_TIMEOUT(QDir(fixture.photoFolder()).entryList(QDir::Files), newNames, 120000);
        QTRY_COMPARE_WITH_TIMEOUT(TransientMessages::instance().text(),
                                  QStringLiteral("Processed 2 photo(s): 2 metadata write(s), 2 rename(s)."), 60000);
        QTRY_VERIFY(screen.item("photoCard:" + newNames[1]));
        // The summary stays in the bar; the photos are read again behind it, counted.
        QCOMPARE(screen.text("lastOutcome"), QStringLiteral("Processed 2 photo(s): 2 metadata write(s), 2 rename(s)."));
        QTRY_COMPARE_WITH_TIMEOUT(screen.text("applyStatus"), QStringLiteral("2 photo(s) ready"), 60000);
        // The ticked box has been turned into the stored setting.
        QVERIFY(!fixture.settings().state().showApplyConfirmation);
        // The title is read back from the renamed file with ExifTool, so the check does not depend
        // on what the app believes it wrote.
        QCOMPARE(exifToolTag(fixture.photoFolder() + "/" + newNames[0], "XMP-dc:Title"),
                 QStringLiteral("From Holiday"));
    }

    // A batch that replaces descriptive metadata says first what goes and what stays, and its
    // Accept button says it; accepting writes the template and keeps the camera's make.
    void replaceDescriptiveConfirmationSaysWhatStays()
    {
        WorkspaceFixture fixture({{"holiday", "Holiday"}}, {{"dated", "Dated"}});
        fixture.waitForLoads();
        // Strategy, template and rule are set before the screen is built, so that selecting the
        // photo is all that remains to be done.
        awaitTask(fixture.settings().setMergeStrategy(MetadataMergeStrategy::replaceDescriptive));
        awaitTask(fixture.settings().setDefaultTemplateId(QStringLiteral("holiday")));
        awaitTask(fixture.settings().setDefaultConventionId(QStringLiteral("dated")));
        const QStringList paths = fixture.writePhotos({"a.jpg"});
        // Gives the photo one value that has to survive, the make, and one that has to go, the
        // description. This is done before the photo is added, and without ExifTool's backup copy
        // in the folder.
        QCOMPARE(runExifTool({"-overwrite_original", "-EXIF:Make=Cam", "-XMP-dc:Description=Old", paths[0]}).exitCode, 0);
        awaitTask(fixture.browser().addPaths(paths));
        ScreenUnderTest screen(fixture);
        QTRY_VERIFY(screen.item("photoCard:a.jpg"));
        QTRY_VERIFY(!fixture.browser().state().isLoading);
        screen.click("photoCard:a.jpg");
        QTRY_COMPARE(screen.text("applyStatus"), QStringLiteral("1 photo(s) ready"));

        QObject* confirmation = screen.popup("applyConfirmDialog");
        QVERIFY(confirmation);
        screen.click("applyButton");
        QTRY_VERIFY(confirmation->property("opened").toBool());
        // Only the first line is compared: it must be the warning about what is removed, ahead of
        // the usual details.
        QCOMPARE(screen.text("confirmMessage").section('\n', 0, 0),
                 QStringLiteral("Titles, descriptions, keywords, credits and all other descriptive metadata of "
                                "these 1 photo(s) will be removed; date taken, camera, lens, exposure, location "
                                "and orientation are kept."));
        QCOMPARE(screen.text("confirmAccept"), QStringLiteral("Remove descriptive metadata and apply"));
        // Runs only when the variable names a folder. No check depends on the picture.
        if (const QString folder = qEnvironmentVariable("QUILLMAR_SCREENSHOT_DIR"); !folder.isEmpty()) {
            QTest::qWait(300); // the dialog's opening animation: the picture is for people
            screen.view.grabWindow().save(folder + "/confirm_replace_descriptive.png");
        }
        screen.click("confirmAccept");
        // A single photo gets the first number of the counter.
        const QString renamed = fixture.photoFolder() + "/" + QString::number(QDate::currentDate().year()) + "_001.jpg";
        // The batch ends (its summary in the bar, the photo read again) before the test does.
        QTRY_COMPARE_WITH_TIMEOUT(screen.text("lastOutcome"),
                                  QStringLiteral("Processed 1 photo(s): 1 metadata write(s), 1 rename(s)."), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(screen.text("applyStatus"), QStringLiteral("1 photo(s) ready"), 60000);
        QVERIFY(QFileInfo::exists(renamed));
        QCOMPARE(exifToolTag(renamed, "XMP-dc:Title"), QStringLiteral("From Holiday"));
        // The template has no description, so the old one must be absent instead of replaced; an
        // absent tag reads as an empty text.
        QCOMPARE(exifToolTag(renamed, "XMP-dc:Description"), QString());
        QCOMPARE(exifToolTag(renamed, "EXIF:Make"), QStringLiteral("Cam"));
    }

    // Typing in another window (a file dialog) or behind a modal one never runs a shortcut.
    void shortcutsActOnlyForTheMainWindow()
    {
        WorkspaceFixture fixture;
        fixture.waitForLoads();
        fixture.addPhotos({"a.jpg", "b.jpg"});
        ScreenUnderTest screen(fixture);
        QTRY_VERIFY(screen.item("photoCard:b.jpg"));
        const auto selected = [&] {
            int count = 0;
            for (const auto& photo : fixture.browser().state().photos)
                count += photo.isSelected ? 1 : 0;
            return count;
        };

        // A second window of the same application with no relation to the main one. Ctrl+A there
        // must leave both photos unselected.
        QQuickWindow other;
        other.resize(200, 100);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QTest::keyClick(&other, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(selected(), 0);

        // A modal window is open: neither its keys nor keys sent to the main window act.
        QWindow dialog;
        dialog.setModality(Qt::ApplicationModal);
        dialog.resize(200, 100);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The block on other windows takes hold only once the dialog is registered as modal, so
        // the keys have to wait for it.
        QTRY_COMPARE(QGuiApplication::modalWindow(), &dialog);
        QTest::keyClick(&dialog, Qt::Key_A, Qt::ControlModifier);
        // Sent straight to the window, past the route on which Qt holds back keys for a window
        // blocked by a modal one. So the screen's own shortcut handling has to refuse it.
        QKeyEvent behindTheDialog(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QCoreApplication::sendEvent(&screen.view, &behindTheDialog);
        QCOMPARE(selected(), 0);
        // Gives Delete something to act on. With nothing selected, the unchanged photo count would
        // prove nothing.
        fixture.browser().selectAllPhotos();
        QTest::keyClick(&dialog, Qt::Key_Delete);
        QCOMPARE(fixture.browser().state().photos.size(), 2);

        // Closed again: the main window's keys are shortcuts once more.
        dialog.close();
        QTRY_VERIFY(!QGuiApplication::modalWindow());
        // Both photos are still selected from the call above, so clearing them shows a working
        // shortcut, and Ctrl+A then starts from zero.
        QTest::keyClick(&screen.view, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(selected(), 0);
        QTest::keyClick(&screen.view, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(selected(), 2);
    }

    // The shortcuts act wherever the keyboard focus is in the main window: on a selector, a
    // toolbar button, the grid after a click on a tile. A text field keeps its own editing keys.
    void shortcutsActWhereverTheFocusIs()
    {
        WorkspaceFixture fixture({{"holiday", "Holiday"}}, {{"dated", "Dated"}});
        fixture.waitForLoads();
        const QStringList paths = fixture.addPhotos({"a.jpg", "b.jpg", "c.jpg"});
        ScreenUnderTest screen(fixture);
        screen.view.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&screen.view));
        QTRY_VERIFY(screen.item("photoCard:c.jpg"));
        const auto selected = [&] {
            int count = 0;
            for (const auto& photo : fixture.browser().state().photos)
                count += photo.isSelected ? 1 : 0;
            return count;
        };

        const QStringList holders{"templateSelector", "conventionSelector", "selectAllButton", "gridSegment"};
        for (const QString& holder : holders) {
            // The two selectors keep the focus in their inner "combo"; the buttons have no such
            // item and take it themselves.
            QQuickItem* target = findItem(screen.item(holder), "combo");
            if (!target)
                target = screen.item(holder);
            QVERIFY2(target, qPrintable(holder));
            target->forceActiveFocus(Qt::TabFocusReason);
            QVERIFY2(target->hasActiveFocus(), qPrintable(holder));
            // The selection goes from 0 to 3 and back to 0 for each holder. Ending at 0 is needed
            // for the Apply check further down, which expects nothing to be selected.
            QTest::keyClick(&screen.view, Qt::Key_A, Qt::ControlModifier);
            QVERIFY2(selected() == 3, qPrintable(holder));
            QTest::keyClick(&screen.view, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
            QVERIFY2(selected() == 0, qPrintable(holder));
            // Undo says there is no batch to undo, Apply with nothing selected what is missing:
            // each shortcut reached the flow.
            QSignalSpy posted(&screen.messages, &TransientMessages::messageChanged);
            QTest::keyClick(&screen.view, Qt::Key_Z, Qt::ControlModifier);
            QTRY_VERIFY2(posted.size() > 0, qPrintable(holder));
            // Messages queue up: while Undo's is still showing, the next one waits behind it and
            // text() returns the old text. Dismissing it and clearing the spy makes the following
            // wait answer for Apply alone.
            screen.messages.dismiss();
            posted.clear();
            QTest::keyClick(&screen.view, Qt::Key_Return, Qt::ControlModifier);
            QTRY_VERIFY2(posted.size() > 0, qPrintable(holder));
            QCOMPARE(screen.messages.text(), ApplyController::missingChoicesMessage);
            // Leaves the queue empty for the next holder.
            screen.messages.dismiss();
        }

        // A click on a tile gives the photos the keyboard: the arrows go on from it.
        screen.click("photoCard:b.jpg");
        QQuickItem* grid = screen.item("photoGrid");
        QTRY_VERIFY(grid->hasActiveFocus());
        QCOMPARE(selected(), 1);
        // b.jpg was the tile clicked, so one step to the right is c.jpg; had the click not moved
        // the focused photo, the step would end elsewhere.
        QTest::keyClick(&screen.view, Qt::Key_Right);
        QTRY_COMPARE(screen.text("focusedFileName"), QStringLiteral("c.jpg"));
        QTest::keyClick(&screen.view, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(selected(), 3);

        // In the filter field Delete and Ctrl+A edit the text; the photos stay.
        QQuickItem* filter = screen.item("metadataFilterField");
        // All three photos are selected at this point, so a Delete that got past the field would
        // remove them.
        filter->forceActiveFocus(Qt::TabFocusReason);
        for (const char letter : {'a', 'b', 'c'})
            QTest::keyClick(&screen.view, letter);
        QTRY_COMPARE(filter->property("text").toString(), QStringLiteral("abc"));
        // From "abc" Backspace takes the c, Home goes to the front and Delete takes the a, which
        // leaves "b".
        QTest::keyClick(&screen.view, Qt::Key_Backspace);
        QTest::keyClick(&screen.view, Qt::Key_Home);
        QTest::keyClick(&screen.view, Qt::Key_Delete);
        QCOMPARE(filter->property("text").toString(), QStringLiteral("b"));
        QCOMPARE(fixture.browser().state().photos.size(), 3);
        QTest::keyClick(&screen.view, Qt::Key_A, Qt::ControlModifier);
        // The selected text shows that Ctrl+A went to the field; the photo count alone could not,
        // as it is 3 either way.
        QCOMPARE(filter->property("selectedText").toString(), QStringLiteral("b"));
        QCOMPARE(selected(), 3);
        // A key the field has no use for is still the shortcut.
        QTest::keyClick(&screen.view, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(selected(), 0);
        QCOMPARE(fixture.browser().state().photos.size(), paths.size());
    }

    // Keys reach the flow from the window; the warnings dialog shows, copies and closes.
    void shortcutsAndTheWarningsDialog()
    {
        // No ExifTool to be found: renames go on with a warning; a vanished photo adds another.
        QTemporaryDir emptyPath;
        // Set before the fixture is built, so that whatever looks for ExifTool finds this empty
        // folder in its place. The folder is declared first and therefore outlives the guard.
        const PathGuard noExifTool(emptyPath.path());
        WorkspaceFixture fixture({{"holiday", "Holiday"}}, {{"dated", "Dated"}});
        fixture.waitForLoads();
        // With the confirmation off, Ctrl+Return further down starts the batch directly.
        awaitTask(fixture.settings().setShowApplyConfirmation(false));
        awaitTask(fixture.settings().setShowFullErrorDetails(true));
        awaitTask(fixture.settings().setDefaultTemplateId(QStringLiteral("holiday")));
        awaitTask(fixture.settings().setDefaultConventionId(QStringLiteral("dated")));
        const QStringList paths = fixture.addPhotos({"a.jpg", "b.jpg"});
        ScreenUnderTest screen(fixture);
        QTRY_VERIFY(screen.item("photoCard:b.jpg"));

        QTest::keyClick(&screen.view, Qt::Key_A, Qt::ControlModifier);
        // The selection has to be complete before the file goes, so that the missing photo is
        // still part of the batch.
        QTRY_COMPARE(screen.text("countText"), QString::fromUtf8("2 selected \u00B7 2 total"));
        // The photo vanishes on purpose: its preview may report the missing file.
        warnings->ignore(QStringLiteral("QQuickImage: File not found"));
        QVERIFY(QFile::remove(paths[1]));
        QTest::keyClick(&screen.view, Qt::Key_Return, Qt::ControlModifier);

        // From here on this name means the dialog and hides the guard of the class, so calls to
        // the guard such as ignore() have to come before this line.
        QObject* warnings = screen.popup("applyWarningsDialog");
        QVERIFY(warnings);
        QTRY_VERIFY_WITH_TIMEOUT(warnings->property("opened").toBool(), 60000);
        const QString shown = screen.text("warningsText");
        // The order counts: the missing engine concerns the whole batch and comes first, the
        // vanished file comes last.
        QVERIFY2(shown.startsWith("Metadata engine unavailable."), qPrintable(shown));
        QVERIFY2(shown.endsWith("\nFile not found: " + paths[1]), qPrintable(shown));
        // After the batch's summary has had its time comes the warnings message with its action.
        QTRY_COMPARE(screen.messages.text(), QStringLiteral("Completed with 2 warning(s)."));
        QCOMPARE(screen.messages.actionLabel(), QStringLiteral("View"));

        // Its follow-up does not wipe "View": it comes next.
        screen.click("warningsCopy");
        QCOMPARE(fixture.desktop().clipboard, shown);
        QCOMPARE(screen.messages.text(), QStringLiteral("Completed with 2 warning(s)."));
        QCOMPARE(screen.messages.actionLabel(), QStringLiteral("View"));
        // The copy message was waiting behind the one with the action; dismissing the first brings
        // it up.
        screen.messages.dismiss();
        QCOMPARE(screen.messages.text(), QStringLiteral("Warnings copied to clipboard."));
        screen.click("warningsClose");
        QTRY_VERIFY(!warnings->property("visible").toBool());
        // Two warnings in the batch leave two entries in the log, even after the dialog is closed.
        QCOMPARE(fixture.settings().state().errorLog.size(), 2);
    }
};

QUILLMAR_TEST(MainScreenQmlTest);
#include "main_screen_qml_test.moc"
