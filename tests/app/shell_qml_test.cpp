/*
 * Drives the program's window through ShellUnderTest with real clicks and keys, then checks the
 * result on QML items found by object name and on controllers and services read from the shell's
 * container. The tests that open a window start a warning guard before the shell and end by
 * requiring that it collected nothing, so a QML error fails them even when their own checks hold.
 * Work that finishes later is awaited with awaitTask or polled with the QTRY macros, which keep
 * the event loop running. The last two tests need no window: they use TransientMessages directly
 * and steer it with short durations.
 */
#include "app/quillmar_metadata_app.h"
#include "features/library/application/library_catalog_controller.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "features/workspace/application/workflow_selection.h"
#include "services/rename_convention_storage_service.h"
#include "services/template_storage_service.h"
#include "state/providers.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/qml_items.h"
#include "support/qml_warning_guard.h"
#include "support/shell_under_test.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "services/external_links.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using testing_support::clickItem;
using testing_support::ShellUnderTest;
using testing_support::findItem;

// Qt Test runs the private slots as test functions. Each one builds its own shell or message
// object, so no photos, selections or messages carry over from one to the next.
class ShellQmlTest : public QObject {
    Q_OBJECT

private slots:
    // Item pointers are looked up once and used through all steps, which also relies on the
    // screens not being recreated during navigation.
    void shellLoadsWithoutWarningsAndNavigates()
    {
        // Must come before the shell: messages printed while the QML loads are then collected too.
        // Being declared first, it is also destroyed last, after the shell.
        QmlWarningGuard guard;
        ShellUnderTest shell;
        QQuickWindow* window = shell.window;
        // QVERIFY leaves the function on failure, so nothing below runs with a null window.
        QVERIFY(window);
        QCOMPARE(window->title(), QStringLiteral("Quillmar Metadata"));

        auto* title = findItem(window, "shellTitle");
        auto* screens = findItem(window, "screens");
        auto* mainScreen = findItem(window, "mainScreen");
        QVERIFY(title && screens && mainScreen);
        QCOMPARE(title->property("text").toString(), QStringLiteral("Main"));
        QCOMPARE(mainScreen->property("isActive").toBool(), true);

        // The shell starts on Main, so the steps begin elsewhere and return to Main last; each
        // click therefore has a change to show. Settings, for example, expects index 2 and an
        // inactive main screen.
        const struct {
            const char* destination;
            int index;
            bool mainActive;
        } steps[] = {{"Settings", 2, false}, {"Workflows", 1, false}, {"Main", 0, true}};
        for (const auto& step : steps) {
            clickItem(findItem(window, QStringLiteral("navigation_") + step.destination));
            QCOMPARE(title->property("text").toString(), QString::fromLatin1(step.destination));
            QCOMPARE(screens->property("currentIndex").toInt(), step.index);
            QCOMPARE(mainScreen->property("isActive").toBool(), step.mainActive);
            // All three screens stay alive; only the current one is shown.
            QCOMPARE(findItem(window, "libraryScreen")->isVisible(), step.index == 1);
            // findItem has to return hidden items as well here: on the Workflows step this screen
            // is looked up while it is not shown.
            QCOMPARE(findItem(window, "settingsScreen")->isVisible(), step.index == 2);
            QCOMPARE(mainScreen->isVisible(), step.index == 0);
        }
        QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join('\n')));
    }

    // The very first start puts the starter rules and template in the selectors. Once the user
    // has deleted them, the selectors say where items are made and the button goes there.
    void firstStartShowsTheWay()
    {
        QmlWarningGuard guard;
        ShellUnderTest shell{true};
        QQuickWindow* window = shell.window;
        QVERIFY(window);
        auto& catalog = shell.container.read(libraryCatalogControllerProvider);
        // The catalog fills after the window is up, so the counts are polled instead of compared
        // once.
        QTRY_COMPARE(catalog.state().conventions.size(), 2);
        QTRY_COMPARE(catalog.state().templates.size(), 1);
        const QString folder = shell.platform.root.path() + "/photos";
        testing_support::awaitTask(shell.container.read(photoBrowserControllerProvider)
                                       .addPaths({testing_support::writePhoto(folder, "one.jpg")}));
        // Tests for null first, because polling may begin before the bar exists.
        QTRY_VERIFY(findItem(window, "workflowBar") && findItem(window, "workflowBar")->isVisible());
        // Both selectors contain an item named "combo", so the search starts inside the selector
        // meant, not at the window.
        QQuickItem* templates = findItem(findItem(window, "templateSelector"), "combo");
        QQuickItem* rules = findItem(findItem(window, "conventionSelector"), "combo");
        QTRY_COMPARE(templates->property("count").toInt(), 1);
        QTRY_COMPARE(rules->property("count").toInt(), 2);
        QVERIFY(!findItem(findItem(window, "templateSelector"), "openWorkflowsButton")->isVisible());
        // Nothing is chosen for the user: each selector asks for a choice until one is made.
        const auto shownText = [&](const char* selector) {
            return findItem(findItem(window, selector), "selectorText")->property("text").toString();
        };
        QCOMPARE(shownText("templateSelector"), QStringLiteral("Choose a metadata template"));
        QCOMPARE(shownText("conventionSelector"), QStringLiteral("Choose a naming convention"));
        // Choosing a rule must change its own selector only; the template selector is checked
        // again below and still asks for a choice.
        shell.container.read(workflowSelectionControllerProvider).chooseConvention(catalog.state().conventions[0].id);
        QTRY_COMPARE(shownText("conventionSelector"), catalog.state().conventions[0].name);
        QCOMPARE(shownText("templateSelector"), QStringLiteral("Choose a metadata template"));

        // Items are deleted through the storage services, not through the catalog. The refresh
        // after both loops is what this test relies on to bring the catalog's lists, and so the
        // selectors, up to date.
        auto& templateStorage = shell.container.read(templateStorageServiceProvider);
        for (const MetadataTemplate& item : catalog.state().templates)
            testing_support::awaitTask(templateStorage.deleteTemplate(item.folderPath, item.id));
        auto& ruleStorage = shell.container.read(renameConventionStorageServiceProvider);
        for (const RenameConvention& item : catalog.state().conventions)
            testing_support::awaitTask(ruleStorage.deleteConvention(item.folderPath, item.id));
        testing_support::awaitTask(catalog.refresh());
        QQuickItem* openWorkflows = findItem(findItem(window, "conventionSelector"), "openWorkflowsButton");
        // Waits until the selectors have taken in the empty catalog; the plain comparisons after
        // it depend on that.
        QTRY_VERIFY(openWorkflows->isVisible());
        QCOMPARE(templates->property("count").toInt(), 0);
        QCOMPARE(findItem(findItem(window, "templateSelector"), "selectorText")->property("text").toString(),
                 QStringLiteral("No metadata templates yet"));
        clickItem(openWorkflows);
        QCOMPARE(findItem(window, "screens")->property("currentIndex").toInt(), 1);
        QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join('\n')));
    }

    // The main screen's keys act only while it is shown; a message never covers the Apply button.
    void mainScreenKeysAndMessagesInTheShell()
    {
        QmlWarningGuard guard;
        ShellUnderTest shell;
        QQuickWindow* window = shell.window;
        QVERIFY(window);
        auto& browser = shell.container.read(photoBrowserControllerProvider);
        const QString folder = shell.platform.root.path() + "/photos";
        testing_support::awaitTask(browser.addPaths(
            {testing_support::writePhoto(folder, "one.jpg"), testing_support::writePhoto(folder, "two.jpg")}));
        QTRY_VERIFY(findItem(window, "applyButton") && findItem(window, "applyButton")->isVisible());
        // Counts from the browser's current state at each call, so it can be compared before and
        // after a key press.
        const auto selected = [&] {
            int count = 0;
            for (const auto& photo : browser.state().photos)
                count += photo.isSelected ? 1 : 0;
            return count;
        };

        // The key is tried away from the main screen first. In the other order both photos would
        // already be selected, and a key wrongly acting here would go unnoticed. The count of 0
        // also shows that added photos start unselected.
        clickItem(findItem(window, "navigation_Workflows"));
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(selected(), 0);
        clickItem(findItem(window, "navigation_Main"));
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(selected(), 2);

        // A minute is far longer than the test needs, so the message cannot expire before its
        // position is measured.
        shell.app.messages().showText("A message long enough to reach across the middle of the window", 60000);
        auto* bar = findItem(window, "messageBar");
        auto* apply = findItem(window, "applyButton");
        QTRY_COMPARE(bar->opacity(), 1.0);
        // The two items may have different parents, so both rectangles are mapped to scene
        // coordinates before comparing. Y grows downwards: a bar ending at 640 passes with a
        // button starting at 650, while one ending at 650 just touches it and fails.
        const QRectF barRect = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
        const QRectF applyRect = apply->mapRectToScene(QRectF(0, 0, apply->width(), apply->height()));
        QVERIFY2(barRect.bottom() < applyRect.top(),
                 qPrintable(QStringLiteral("message bar ends at %1, Apply starts at %2")
                                .arg(barRect.bottom())
                                .arg(applyRect.top())));
        QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join('\n')));
    }

    // Supplies the rows for the test of the same name; Qt Test pairs them by the _data suffix.
    void documentationFallsBackToClipboard_data()
    {
        QTest::addColumn<bool>("browserFails");
        QTest::newRow("browser opens") << false;
        QTest::newRow("browser fails") << true;
    }

    void documentationFallsBackToClipboard()
    {
        QFETCH(bool, browserFails);
        QmlWarningGuard guard;
        ShellUnderTest shell;
        QQuickWindow* window = shell.window;
        QVERIFY(window);
        FakeDesktopIntegration& desktop = *shell.platform.desktop;
        desktop.failToOpen = browserFails;
        // Attached before the click so that no message change is missed.
        QSignalSpy messages(&shell.app.messages(), &TransientMessages::messageChanged);

        clickItem(findItem(window, "openDocumentationButton"));
        // The address is recorded in both rows, so a failed opening still counts as exactly one
        // attempt.
        QTRY_COMPARE(desktop.openedUrls, QStringList{web_pages::documentation});
        // When the browser opens, nothing further is expected and there is no event to wait for,
        // so a short pause gives an unwanted message or clipboard write time to appear.
        QTest::qWait(50);
        QCOMPARE(desktop.clipboard, browserFails ? web_pages::documentation : QString());
        QCOMPARE(shell.app.messages().visible(), browserFails);
        QCOMPARE(messages.size(), browserFails ? 1 : 0);
        if (browserFails) {
            auto* text = findItem(window, "messageText");
            QCOMPARE(text->property("text").toString(), browserFallbackMessage);
        }
        QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join('\n')));
    }

    void messagesDisappearAfterTheirTime()
    {
        TransientMessages messages(nullptr);
        messages.showText("Saved.", 150);
        QVERIFY(messages.visible());
        QCOMPARE(messages.text(), QStringLiteral("Saved."));
        QTRY_VERIFY_WITH_TIMEOUT(!messages.visible(), 1000);

        int acted = 0;
        // The wait below is three times this duration, so the message stays because of its action,
        // not because its time is still running.
        messages.show({.text = "Done.", .durationMs = 100, .actionLabel = "View",
                       .action = [&] { ++acted; }});
        QTest::qWait(300);
        QVERIFY2(messages.visible(), "a message with an action stays until the user acts");
        messages.triggerAction();
        QCOMPARE(acted, 1);
        QVERIFY(!messages.visible());
    }

    // Messages wait for their turn: a summary is not wiped by the message after it, and an
    // action message is not replaced by its own follow-up.
    void messagesFormAQueue()
    {
        TransientMessages messages(nullptr);
        int viewed = 0;
        messages.showText("Processed 2 photo(s).", 150);
        messages.show({.text = "Completed with 2 warning(s).", .durationMs = 150, .actionLabel = "View",
                       .action = [&] { ++viewed; }});
        QCOMPARE(messages.text(), QStringLiteral("Processed 2 photo(s)."));
        // The count leaves out the message on show: two were posted, one waits.
        QCOMPARE(messages.waitingCount(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(messages.text(), QStringLiteral("Completed with 2 warning(s)."), 2000);
        QCOMPARE(messages.actionLabel(), QStringLiteral("View"));

        // The follow-up ("Copy all" in the dialog that "View" opened) waits behind "View".
        messages.showText("Warnings copied to clipboard.");
        QCOMPARE(messages.text(), QStringLiteral("Completed with 2 warning(s)."));
        QCOMPARE(messages.actionLabel(), QStringLiteral("View"));
        messages.triggerAction();
        QCOMPARE(viewed, 1);
        // No events are processed between the trigger and this check, so the next message has to
        // take over within triggerAction itself. Its empty label shows that "View" is not carried
        // over.
        QCOMPARE(messages.text(), QStringLiteral("Warnings copied to clipboard."));
        QCOMPARE(messages.actionLabel(), QString());
        messages.dismiss();
        QVERIFY(!messages.visible());

        // An action message past its time stays while nothing waits, then gives way at once.
        messages.show({.text = "Completed with 1 warning(s).", .durationMs = 50, .actionLabel = "View",
                       .action = [] {}});
        // Well past the 50 ms, unlike the earlier "View" message, which was still within its time
        // and kept its place when another was posted.
        QTest::qWait(200);
        QVERIFY(messages.visible());
        messages.showText("Select photos, a metadata template, and a naming convention first.");
        QCOMPARE(messages.text(), QStringLiteral("Select photos, a metadata template, and a naming convention first."));

        // The same message posted again while shown or waiting is shown once.
        messages.showText("Select photos, a metadata template, and a naming convention first.");
        messages.showText("Saved.");
        messages.showText("Saved.");
        // Three posts leave one waiting: the first matches the message on show, the second is
        // queued, and the third matches the queued one.
        QCOMPARE(messages.waitingCount(), 1);
        messages.dismiss();
        QCOMPARE(messages.text(), QStringLiteral("Saved."));
        messages.dismiss();
        QVERIFY(!messages.visible());
    }
};

QUILLMAR_TEST(ShellQmlTest);
#include "shell_qml_test.moc"
