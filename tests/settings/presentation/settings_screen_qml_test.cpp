/*
 * Runs the whole program in a real window and checks its Settings page from outside: it finds QML
 * items by object name, sends clicks and key presses, then reads both the items' properties and
 * the controllers' state. Each test builds its own page object, which starts the program, waits
 * for the stored settings and opens Settings before the test body goes on. The controllers are
 * read from the same container the window uses, so a click in QML and a check in C++ meet in one
 * state. Since QML reacts through the event loop, many checks wait with the QTRY macros instead of
 * comparing at once. Every test ends by requiring that no QML warning was collected.
 */
#include "app/quillmar_metadata_app.h"
#include "features/settings/application/app_settings_controller.h"
#include "features/library/application/library_catalog_controller.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "services/batch_apply_service.h"
#include "state/providers.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/library_item_files.h"
#include "support/qml_items.h"
#include "support/qml_warning_guard.h"
#include "support/test_files.h"
#include "support/test_registry.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

using testing_support::clickItem;
using testing_support::scrollIntoView;
using testing_support::findItem;

namespace {

// The whole program's window on a test platform, showing the Settings page.
struct SettingsPageUnderTest {
    // withLibrary: a template "Holiday" and a rename rule "Dated" in the library.
    explicit SettingsPageUnderTest(bool withLibrary = false)
    {
        // The files must be on disk before the program starts below, so that the library finds
        // them when it loads. "holiday" and "dated" are the ids the settings later store;
        // "Holiday" and "Dated" are the names the drop-downs show.
        if (withLibrary) {
            const QString documents = platform.directories->documentsDir();
            QDir().mkpath(documents + "/metadata_templates");
            QDir().mkpath(documents + "/rename_conventions");
            testing_support::writeLibraryItem(documents + "/metadata_templates", "holiday", "Holiday", false,
                                              "fields", {{"title", "Beach"}});
            testing_support::writeLibraryItem(documents + "/rename_conventions", "dated", "Dated", false,
                                              "pattern", "{year}_{sequence:3}");
        }
        // Failures here only warn, because a QVERIFY in a constructor would leave just the
        // constructor and the test would run on. That is why the tests check the window themselves
        // right after building the page.
        if (!app.start())
            qWarning("the shell did not start");
        // The engine owns the window. With no root object, value(0) gives null and the cast keeps
        // it null.
        window = qobject_cast<QQuickWindow*>(app.engine().rootObjects().value(0));
        if (!window || !QTest::qWaitForWindowExposed(window))
            qWarning("the shell's window was not exposed");
        // On a timeout this macro returns from the constructor, so the click that opens Settings
        // is then skipped.
        QTRY_VERIFY(container.read(appSettingsControllerProvider).state().isLoaded);
        clickItem(findItem(window, "navigation_Settings"));
    }
    // Reads the key text shown in the row of the command with this number; a missing row gives an
    // empty string instead of a crash.
    QString bindingOf(int command) const
    {
        QQuickItem* row = findItem(window, QStringLiteral("shortcutRow_%1").arg(command));
        return row ? findItem(row, "bindingLabel")->property("text").toString() : QString();
    }
    // The label inside the capture dialog stands for the dialog itself. It is looked up anew at
    // each call, because it may be null or hidden once the dialog has closed; callers test for
    // both.
    QQuickItem* dialog() const { return findItem(window, "capturedLabel"); }

    // The order of these members matters: the container is built from the platform and the app
    // from the container, and destruction runs the other way round, so the app goes first while
    // what it uses still exists.
    TestPlatform platform;
    ServiceContainer container{platform.platform()};
    QuillmarMetadataApp app{container};
    QQuickWindow* window = nullptr;
};

// An item's x and y are relative to its parent. Mapping its own rectangle into the scene lets
// cards with different parents be compared.
QRectF sceneRect(QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. The checking macros return from the slot on failure, so later steps may
// rely on earlier checks.
class SettingsScreenQmlTest : public QObject {
    Q_OBJECT

private slots:
    // 859 and 860 pin the switch to two columns to the exact pixel; 800 and 1400 stand for the
    // ranges on either side.
    void cardsStandTwoByTwoFromWidth860_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("twoColumns");
        QTest::newRow("800") << 800 << false;
        QTest::newRow("859") << 859 << false;
        QTest::newRow("860") << 860 << true;
        QTest::newRow("1400") << 1400 << true;
    }

    void cardsStandTwoByTwoFromWidth860()
    {
        QFETCH(int, width);
        QFETCH(bool, twoColumns);
        // Declared before the page, the guard is already there while the window is being built and
        // outlives it.
        QmlWarningGuard guard;
        SettingsPageUnderTest page;
        QVERIFY(page.window);
        page.window->setWidth(width);
        QQuickItem* screen = findItem(page.window, "settingsScreen");
        // The page spans the full window width, and the resize reaches it through the event loop,
        // so positions are read only after the new width has arrived.
        QTRY_COMPARE(screen->width(), double(width));
        const QStringList names{"workflowCard", "shortcutsCard", "safetyCard", "supportCard"};
        QList<QRectF> cards;
        for (const QString& name : names) {
            QQuickItem* card = findItem(page.window, name);
            QVERIFY2(card, qPrintable(name));
            cards << sceneRect(card);
        }
        // Two columns share the width less three gaps of 16 (left, middle, right): at 860 each
        // card is (860 - 48) / 2 = 406 wide. One column loses only the two outer gaps: at 859 the
        // card is 859 - 32 = 827 wide.
        QTRY_COMPARE(sceneRect(findItem(page.window, "workflowCard")).width(),
                     twoColumns ? (width - 48) / 2.0 : width - 32.0);
        QCOMPARE(cards[0].left(), 16.0);
        // At 860 the first card ends at 16 + 406 = 422, so its neighbour must start at 438. The
        // second row need only be at least 16 below the first card, as a taller neighbour may push
        // it further down.
        if (twoColumns) {
            QCOMPARE(cards[1].top(), cards[0].top());
            QCOMPARE(cards[1].left(), cards[0].right() + 16);
            QCOMPARE(cards[3].top(), cards[2].top());
            QVERIFY(cards[2].top() >= cards[0].bottom() + 16);
        } else {
            // In a single column the cards follow the order of the name list, so each top is
            // derived from the bottom of the card before it.
            for (int i = 1; i < cards.size(); ++i) {
                QCOMPARE(cards[i].left(), cards[0].left());
                QCOMPARE(cards[i].top(), cards[i - 1].bottom() + 16);
            }
        }
        QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join('\n')));
    }

    // The RAW switches start at the recommended choices and change the setting when pressed.
    void rawSwitchesChangeTheRawSettings()
    {
        QmlWarningGuard guard;
        SettingsPageUnderTest page;
        QVERIFY(page.window);
        page.window->resize(1400, 1200);
        // The RAW card is the last one: the window must have grown before it can be pressed.
        QTRY_COMPARE(findItem(page.window, "settingsScreen")->height() > 1000, true);
        AppSettingsController& settings = page.container.read(appSettingsControllerProvider);
        // All three rows hold a child with the same object name, "switch", so the row is found
        // first and the search goes on inside it.
        const auto switchOf = [&](const char* row) { return findItem(findItem(page.window, row), "switch"); };
        QCOMPARE(switchOf("rawSidecarSwitch")->property("checked").toBool(), true);
        QCOMPARE(switchOf("sidecarNameSwitch")->property("checked").toBool(), false);
        QCOMPARE(switchOf("preserveNameSwitch")->property("checked").toBool(), true);

        // Each switch is brought into view before its click, since the press goes to a position in
        // the window. The wait after it lets the setting change before the next switch is pressed.
        scrollIntoView(switchOf("rawSidecarSwitch"));
        clickItem(switchOf("rawSidecarSwitch"));
        QTRY_COMPARE(settings.state().rawHandling.target, RawMetadataTarget::rawFile);
        scrollIntoView(switchOf("sidecarNameSwitch"));
        clickItem(switchOf("sidecarNameSwitch"));
        QTRY_COMPARE(settings.state().rawHandling.sidecarNaming, SidecarNaming::withExtension);
        scrollIntoView(switchOf("preserveNameSwitch"));
        clickItem(switchOf("preserveNameSwitch"));
        QTRY_VERIFY(!settings.state().rawHandling.preserveOriginalName);
        // The switch must show the new state as well, not only pass it on to the settings.
        QCOMPARE(switchOf("rawSidecarSwitch")->property("checked").toBool(), false);
        QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join('\n')));
    }

    // A shortcut captured on the Settings page from real key events acts on the main screen.
    void capturedShortcutActsOnTheMainScreen()
    {
        QmlWarningGuard guard;
        SettingsPageUnderTest page;
        QQuickWindow* window = page.window;
        QVERIFY(window);
        auto& browser = page.container.read(photoBrowserControllerProvider);
        const QString folder = page.platform.root.path() + "/photos";
        // Both photos must be in the browser before the shortcut is tried, or there would be
        // nothing to select.
        testing_support::awaitTask(browser.addPaths(
            {testing_support::writePhoto(folder, "one.jpg"), testing_support::writePhoto(folder, "two.jpg")}));
        // Counts from the current state at each call, so the same helper serves before and after a
        // key press.
        const auto selected = [&] {
            int count = 0;
            for (const auto& photo : browser.state().photos)
                count += photo.isSelected ? 1 : 0;
            return count;
        };
        QCOMPARE(page.bindingOf(0), QStringLiteral("Ctrl+A"));

        // Escape cancels and keeps the binding.
        clickItem(findItem(findItem(window, "shortcutRow_0"), "changeShortcutButton"));
        QTRY_VERIFY(page.dialog() && page.dialog()->isVisible());
        QCOMPARE(findItem(window, "dialogTitle")->property("text").toString(),
                 QStringLiteral("Set Select All Shortcut"));
        // Key events go to the item with focus. Without this wait Escape could arrive before the
        // capture item is ready for it.
        QTRY_VERIFY(findItem(window, "shortcutCapture")->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!page.dialog() || !page.dialog()->isVisible());
        QCOMPARE(page.bindingOf(0), QStringLiteral("Ctrl+A"));

        // Holding Ctrl and Shift changes nothing; then K is taken.
        clickItem(findItem(findItem(window, "shortcutRow_0"), "changeShortcutButton"));
        QTRY_VERIFY(page.dialog() && page.dialog()->isVisible());
        QTRY_VERIFY(findItem(window, "shortcutCapture")->hasActiveFocus());
        QCOMPARE(page.dialog()->property("text").toString(), QString::fromUtf8("Waiting for shortcut\u2026"));
        // Each modifier press carries the modifiers held at that moment, as a keyboard would send
        // them. The text must still read as waiting afterwards, since a modifier alone makes no
        // shortcut.
        QTest::keyPress(window, Qt::Key_Control, Qt::ControlModifier);
        QTest::keyPress(window, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(page.dialog()->isVisible());
        QCOMPARE(page.dialog()->property("text").toString(), QString::fromUtf8("Waiting for shortcut\u2026"));
        QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        // The releases undo the presses in reverse order, leaving no modifier held for the keys
        // sent later.
        QTest::keyRelease(window, Qt::Key_Shift, Qt::ControlModifier);
        QTest::keyRelease(window, Qt::Key_Control, Qt::NoModifier);
        QTRY_VERIFY(!page.dialog() || !page.dialog()->isVisible());
        QCOMPARE(page.bindingOf(0), QStringLiteral("Ctrl+Shift+K"));

        clickItem(findItem(window, "navigation_Main"));
        // The old keys must now select nothing. The new keys selecting both photos right
        // afterwards shows that the zero did not come from key presses failing to reach the main
        // screen.
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(selected(), 0);
        QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(selected(), 2);

        // Reset Defaults brings Ctrl+A back.
        clickItem(findItem(window, "navigation_Settings"));
        clickItem(findItem(window, "resetShortcutsButton"));
        QTRY_COMPARE(page.bindingOf(0), QStringLiteral("Ctrl+A"));
        QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join('\n')));
    }

    // The history limits are changed as a person would: the arrow of one box, a number typed
    // into the other; the settings keep them and the batch prunes by them.
    void historyLimitsChangeWithArrowAndTyping()
    {
        QmlWarningGuard guard;
        SettingsPageUnderTest page;
        QQuickWindow* window = page.window;
        QVERIFY(window);
        window->resize(1400, 1600); // every card in view
        const auto& settings = page.container.read(appSettingsControllerProvider);
        const auto& batch = page.container.read(batchApplyServiceProvider);
        // A click before the stored settings are read would be overwritten by them.
        QTRY_VERIFY(settings.state().isLoaded);
        QQuickItem* batchesBox = findItem(findItem(window, "historyBatchLimitRow"), "spinBox");
        QQuickItem* copiesBox = findItem(findItem(window, "historyCopyLimitRow"), "spinBox");
        QVERIFY(batchesBox && copiesBox);
        QCOMPARE(batchesBox->property("value").toInt(), 20);
        QCOMPARE(copiesBox->property("value").toInt(), 4);

        // The spin box exposes its arrow through the grouped property "up", whose "indicator" is
        // the item to click.
        auto* up = qvariant_cast<QObject*>(batchesBox->property("up"));
        QVERIFY(up);
        auto* upIndicator = qvariant_cast<QQuickItem*>(up->property("indicator"));
        QVERIFY(upIndicator);
        // The resize is not immediate; clicking before it is done could miss an arrow that is
        // still moving.
        QTRY_COMPARE(window->height(), 1600);
        scrollIntoView(batchesBox);
        clickItem(upIndicator);
        QTRY_COMPARE(settings.state().historyBatchLimit, 21);
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50); // two clicks, not a double click
        clickItem(upIndicator);
        QTRY_COMPARE(settings.state().historyBatchLimit, 22);
        QCOMPARE(batchesBox->property("value").toInt(), 22);

        auto* contentItem = qvariant_cast<QQuickItem*>(copiesBox->property("contentItem"));
        QVERIFY(contentItem);
        clickItem(contentItem);
        QTRY_VERIFY(contentItem->hasActiveFocus());
        // Selects the old number so that typing replaces it; otherwise the 12 would be added to
        // the 4 already there.
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        testing_support::typeText(window, "12");
        QCOMPARE(settings.state().historyCopyLimitGiB, 4); // not taken before it is confirmed
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(settings.state().historyCopyLimitGiB, 12);
        QCOMPARE(copiesBox->property("value").toInt(), 12);

        // The batch service must follow the settings without the test passing anything on. 12 GiB
        // is 12 << 30 = 12,884,901,888 bytes, which needs the 64-bit cast because it does not fit
        // in an int.
        QCOMPARE(batch.historyLimits().maxBatches, 22);
        QCOMPARE(batch.historyLimits().maxCopyBytes, qint64(12) << 30);
        QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join('\n')));
    }

    // Each drop-down of the page opens, lists its entries and takes a choice, which the settings
    // keep and the field shows.
    void everyPickerOpensAndChooses_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("entry");
        QTest::newRow("default template") << "defaultTemplatePicker" << "Holiday";
        QTest::newRow("default rule") << "defaultConventionPicker" << "Dated";
        QTest::newRow("write mode") << "writeModePicker"
                                    << "Replace descriptive metadata, keep camera data and location";
        // An empty entry makes the test choose by position, so it does not depend on the names of
        // the presets.
        QTest::newRow("theme preset") << "themePresetPicker" << "";
    }

    void everyPickerOpensAndChooses()
    {
        QFETCH(QString, picker);
        QFETCH(QString, entry);
        QmlWarningGuard guard;
        SettingsPageUnderTest page(true);
        QVERIFY(page.window);
        const auto& settings = page.container.read(appSettingsControllerProvider);
        // The template and rule entries come from the library, so the lists are complete only once
        // it has loaded.
        QTRY_VERIFY(!page.container.read(libraryCatalogControllerProvider).state().isLoading);
        QQuickItem* combo = findItem(findItem(page.window, picker), "combo");
        QVERIFY(combo);
        // The one named, else the last entry, else the first: never the one shown now.
        QTRY_VERIFY(combo->property("count").toInt() >= 2);
        // With five entries, showing index 1 leads to choosing 4, while showing 4 leads to
        // choosing 0.
        const int last = combo->property("count").toInt() - 1;
        int chosen = combo->property("currentIndex").toInt() == last ? 0 : last;
        if (!entry.isEmpty()) {
            // find gives -1 for an unknown text, so this rejects a missing entry as well as one in
            // first place.
            QMetaObject::invokeMethod(combo, "find", Q_RETURN_ARG(int, chosen), Q_ARG(QString, entry));
            QVERIFY(chosen > 0);
        }
        QString label;
        QMetaObject::invokeMethod(combo, "textAt", Q_RETURN_ARG(QString, label), Q_ARG(int, chosen));
        // Choosing the entry already shown would prove nothing, as the later checks would hold
        // without any click.
        QVERIFY(combo->property("currentIndex").toInt() != chosen);

        clickItem(combo);
        auto* popup = combo->property("popup").value<QObject*>();
        QTRY_VERIFY(popup->property("opened").toBool());
        // The rows of the list are named after their text, so the label read above also finds the
        // item to click.
        QTRY_VERIFY(findItem(page.window, "choice:" + label));
        // Pictures are saved only when the variable names a folder, for example as
        // settings_writeModePicker.png.
        if (const QString folder = qEnvironmentVariable("QUILLMAR_SCREENSHOT_DIR"); !folder.isEmpty()) {
            QTest::qWait(300); // the popup's opening animation: the picture is for people
            page.window->grabWindow().save(folder + "/settings_" + picker + ".png");
        }
        clickItem(findItem(page.window, "choice:" + label));
        QTRY_VERIFY(!popup->property("visible").toBool());
        QTRY_COMPARE(combo->property("currentIndex").toInt(), chosen);
        QCOMPARE(combo->property("displayText").toString(), label);
        // Three pickers are also checked against the stored setting, the first two by id and not
        // by shown name. The theme preset is checked only through the index and text of its field.
        if (picker == "defaultTemplatePicker")
            QCOMPARE(settings.state().defaultTemplateId.value_or(QString()), QStringLiteral("holiday"));
        if (picker == "defaultConventionPicker")
            QCOMPARE(settings.state().defaultConventionId.value_or(QString()), QStringLiteral("dated"));
        if (picker == "writeModePicker")
            QCOMPARE(settings.state().mergeStrategy, MetadataMergeStrategy::replaceDescriptive);
        QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join('\n')));
    }

    void errorLogSectionOpensOnItsEntries()
    {
        QmlWarningGuard guard;
        SettingsPageUnderTest page;
        QQuickWindow* window = page.window;
        QVERIFY(window);
        // Tall enough to show the whole log with its buttons.
        page.window->resize(1400, 1600);
        QQuickItem* title = findItem(window, "errorLogTitle");
        QCOMPARE(title->property("text").toString(), QStringLiteral("Last 0 error(s)"));
        // The log is empty from the start, yet its "no errors" label stays hidden until a click on
        // the header opens the section.
        QVERIFY(!findItem(window, "noErrorsLabel")->isVisible());
        clickItem(findItem(window, "errorLogHeader"));
        QTRY_VERIFY(findItem(window, "noErrorsLabel")->isVisible());
        QVERIFY(!findItem(window, "copyErrorLogButton")->isEnabled());
        QVERIFY(!findItem(window, "clearErrorLogButton")->isEnabled());

        auto& settings = page.container.read(appSettingsControllerProvider);
        // Four entries are the most tested without a permanent scroll bar; the fifth, added below,
        // must turn it on. Together the two steps fix the limit between 4 and 5.
        testing_support::awaitTask(settings.recordErrors({"1", "2", "3", "4"}));
        QCOMPARE(title->property("text").toString(), QStringLiteral("Last 4 error(s)"));
        QTRY_VERIFY(!findItem(window, "noErrorsLabel")->isVisible());
        QVERIFY(findItem(window, "copyErrorLogButton")->isEnabled());
        QQuickItem* scrollBar = findItem(window, "errorLogScrollBar");
        QVERIFY(scrollBar);
        const int alwaysOn = 2;  // ScrollBar.AlwaysOn
        QVERIFY(scrollBar->property("policy").toInt() != alwaysOn);
        testing_support::awaitTask(settings.recordError("5"));
        QCOMPARE(scrollBar->property("policy").toInt(), alwaysOn);

        clickItem(findItem(window, "clearErrorLogButton"));
        QTRY_COMPARE(title->property("text").toString(), QStringLiteral("Last 0 error(s)"));
        QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join('\n')));
    }
};

// Registers the class with the test program. The moc file included after it is needed because a
// class with Q_OBJECT is defined in this source file and not in a header.
QUILLMAR_TEST(SettingsScreenQmlTest);
#include "settings_screen_qml_test.moc"
