/*
 * Drives the program's real window with clicks and key presses and checks what the Workflows page
 * shows and stores. A page fixture writes template files, starts the app on a fake platform and
 * waits until settings and templates have loaded. The tests then look up items by object name
 * among the visible ones, click them and poll until the screen follows. Tests that duplicate,
 * delete or import also compare the files left in the template folder.
 */
#include "app/quillmar_metadata_app.h"
#include "features/library/application/library_catalog_controller.h"
#include "features/rename/application/rename_library_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "features/templates/application/template_library_controller.h"
#include "state/providers.h"
#include "support/fake_platform.h"
#include "support/qml_items.h"
#include "support/qml_warning_guard.h"
#include "support/test_files.h"
#include "support/test_registry.h"

#include <QPointer>
#include <QDir>
#include <QDirIterator>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>

using testing_support::clickItem;
using testing_support::findItem;
using testing_support::writeFile;

namespace {

// The first shown item with this name below root: every card has its own closed menu, and only
// the open one counts.
QQuickItem* findShown(QQuickItem* root, const QString& name)
{
    // An item under a hidden parent counts as hidden too, so the whole branch can be skipped here.
    // A null root gives null.
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findShown(child, name))
            return found;
    return nullptr;
}

QStringList filesBelow(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    // QDirIterator promises no order, so the list is sorted to be comparable with a literal one.
    // The sort is case sensitive: "Default/Holiday.json" comes before "Default/holiday_2.json"
    // because 'H' is 0x48 and 'h' is 0x68.
    files.sort();
    return files;
}

// The name goes into the JSON unescaped, so it must hold no quotes or backslashes. "Holiday" gives
// {"name": "Holiday", "isFavorite": false, "fields": {"XMP.Title": "t"}}.
QByteArray templateFile(const QString& name, bool favourite = false)
{
    return QStringLiteral(R"({"name": "%1", "isFavorite": %2, "fields": {"XMP.Title": "t"}})")
        .arg(name, favourite ? "true" : "false")
        .toUtf8();
}

// The whole program's window on a test platform, showing the Workflows page over a library of
// real files.
struct WorkflowsPageUnderTest {
    explicit WorkflowsPageUnderTest(const QStringList& templateNames)
    {
        // The files must be on disk before the app starts, so that its first load can find them.
        // The template's name also serves as its file name.
        for (const QString& name : templateNames)
            writeFile(templateRoot() + "/Default/" + name + ".json", templateFile(name));
        if (!app.start())
            qWarning("the shell did not start");
        // With no root object, value(0) gives null and window stays null.
        window = qobject_cast<QQuickWindow*>(app.engine().rootObjects().value(0));
        if (!window || !QTest::qWaitForWindowExposed(window))
            qWarning("the shell's window was not exposed");
        // Loading may finish after the window is shown, so both states are polled before the page
        // is opened. A failed check in here returns from the constructor only, not from the test.
        QTRY_VERIFY(container.read(appSettingsControllerProvider).state().isLoaded);
        QTRY_VERIFY(!container.read(templateLibraryControllerProvider).state().isLoading);
        clickItem(findItem(window, "navigation_Workflows"));
    }
    QString templateRoot() const { return platform.directories->documentsDir() + "/metadata_templates"; }
    QQuickItem* card(const QString& name) const { return findShown(window->contentItem(), "card_" + name); }
    // Opens the card's menu and chooses the entry.
    void chooseAction(const QString& cardName, const QString& action)
    {
        // The cards are made anew when the library reloads (after its folder changed), which can
        // take the card away just as its button is pressed: then press the new card's button.
        for (int attempt = 0; attempt < 5; ++attempt) {
            // Looked up again on each attempt, since a card from the previous one may be gone.
            QQuickItem* shownCard = nullptr;
            QTRY_VERIFY2((shownCard = card(cardName)) != nullptr, qPrintable("no card " + cardName));
            const QPointer<QQuickItem> button = findItem(shownCard, "moreActions");
            QVERIFY(button);
            clickItem(button);
            // The QPointer turns null if the button was destroyed during the click. No menu can be
            // expected from it then, so the next attempt starts over.
            if (!button)
                continue;
            // This card's own menu (each card has one).
            const QPointer<QQuickItem> entry = button->findChild<QQuickItem*>("action_" + action);
            QVERIFY(entry);
            // The entry can exist before its menu is open, so it must also be visible and belong
            // to this window. If that takes over 2000 ms, or the entry is destroyed, the button is
            // pressed again.
            if (!QTest::qWaitFor([&] { return entry && entry->isVisible() && entry->window() == window; }, 2000))
                continue;
            // Pending layout has to be done first, or the entry could still move away from the
            // point that is clicked.
            QVERIFY(QQuickTest::qWaitForPolish(window));
            clickItem(entry);
            return;
        }
        QFAIL(qPrintable("the menu of " + cardName + " did not open"));
    }
    QQuickItem* shownButton(const QString& name) const { return findShown(window->contentItem(), name); }

    // The order matters: the container is built from the platform and the app from the container.
    // Destruction runs the other way, so the app goes first.
    TestPlatform platform;
    ServiceContainer container{platform.platform()};
    QuillmarMetadataApp app{container};
    QQuickWindow* window = nullptr;
};

} // namespace

// Each test builds its own page, so no template or window state passes from one test to the next.
class LibraryScreenQmlTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheCardsOfTheShownKind()
    {
        // Declared before the page, so it is already there while the window is built and outlives
        // it.
        QmlWarningGuard guard;
        WorkflowsPageUnderTest page({"Holiday", "Studio"});
        QVERIFY(page.window);
        QTRY_VERIFY(page.card("Holiday"));
        QVERIFY(page.card("Studio"));
        QCOMPARE(findShown(page.window->contentItem(), "countChip")->property("text").toString(),
                 QStringLiteral("2 item(s)"));
        // Cards stand side by side at most 440 wide and exactly 164 high.
        QCOMPARE(page.card("Holiday")->height(), 164.0);
        QVERIFY(page.card("Holiday")->width() <= 440.0);
        // The rename rules: none yet, so the empty state.
        clickItem(findItem(page.window, "kind_Rename"));
        QTRY_VERIFY(page.shownButton("emptyState"));
        QCOMPARE(findShown(page.window->contentItem(), "emptyTitle")->property("text").toString(),
                 QStringLiteral("No rename rules yet"));
        // The template still exists, but its card must not be shown among the rename rules.
        QVERIFY(!page.card("Holiday"));
        QCOMPARE(guard.warnings(), QStringList{});
    }

    void duplicateThenDelete()
    {
        QmlWarningGuard guard;
        WorkflowsPageUnderTest page({"Holiday"});
        QTRY_VERIFY(page.card("Holiday"));
        page.chooseAction("Holiday", "duplicate");
        QTRY_VERIFY(page.card("Copy of Holiday 2"));
        // The copy is on disk while its editor is still open. Its file name has underscores for
        // the spaces in "Copy of Holiday 2".
        QCOMPARE(filesBelow(page.templateRoot()),
                 (QStringList{"Default/Copy_of_Holiday_2.json", "Default/Holiday.json"}));
        // The editor opens on the stored copy; closing it keeps the copy.
        QQuickItem* nameField = nullptr;
        // The assignment sits inside the polled condition, so the field found by the last try is
        // the one used below.
        QTRY_VERIFY((nameField = page.shownButton("templateNameField")) != nullptr);
        QCOMPARE(nameField->property("text").toString(), QStringLiteral("Copy of Holiday 2"));
        // Cancel is pressed once the dialog has finished opening, as a person would.
        QObject* editor = page.window->findChild<QObject*>(QStringLiteral("templateEditorDialog"));
        QVERIFY(editor);
        QTRY_VERIFY(editor->property("opened").toBool());
        clickItem(page.shownButton("cancelButton"));
        QTRY_VERIFY(!page.shownButton("templateNameField"));
        // The main screen's selectors have the copy at once.
        QCOMPARE(page.container.read(libraryCatalogControllerProvider).state().templates.size(), 2);

        page.chooseAction("Copy of Holiday 2", "delete");
        QQuickItem* confirm = nullptr;
        QTRY_VERIFY((confirm = page.shownButton("deleteConfirm")) != nullptr);
        QCOMPARE(findShown(page.window->contentItem(), "deleteMessage")->property("text").toString(),
                 QStringLiteral("Delete template \"Copy of Holiday 2\"?"));
        clickItem(confirm);
        QTRY_VERIFY(!page.card("Copy of Holiday 2"));
        // Not polled: once the card has gone, the file must be gone too.
        QCOMPARE(filesBelow(page.templateRoot()), QStringList{"Default/Holiday.json"});
        QCOMPARE(guard.warnings(), QStringList{});
    }

    void escapeKeepsTheItem()
    {
        WorkflowsPageUnderTest page({"Holiday"});
        QTRY_VERIFY(page.card("Holiday"));
        page.chooseAction("Holiday", "delete");
        QTRY_VERIFY(page.shownButton("deleteConfirm"));
        // The key goes to the window rather than to a button, so the open dialog has to react to
        // it itself.
        QTest::keyClick(page.window, Qt::Key_Escape);
        QTRY_VERIFY(!page.shownButton("deleteConfirm"));
        QCOMPARE(filesBelow(page.templateRoot()), QStringList{"Default/Holiday.json"});
        QVERIFY(page.card("Holiday"));
    }

    // The imported name differs from the stored one only in case, which shows in the files:
    // replacing leaves "holiday.json" in place of "Holiday.json", keeping both adds
    // "holiday_2.json", and skipping changes nothing.
    void importWithAConflict_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("message");
        QTest::newRow("keep both") << "conflictKeepBoth"
                                   << QStringList{"Default/Holiday.json", "Default/holiday_2.json"}
                                   << "1 metadata templates imported";
        QTest::newRow("replace") << "conflictReplace" << QStringList{"Default/holiday.json"}
                                 << "1 metadata templates imported";
        QTest::newRow("skip") << "conflictSkip" << QStringList{"Default/Holiday.json"}
                              << "0 metadata templates imported (1 skipped)";
    }

    void importWithAConflict()
    {
        QFETCH(QString, button);
        QFETCH(QString, message);
        QmlWarningGuard guard;
        WorkflowsPageUnderTest page({"Holiday"});
        QTRY_VERIFY(page.card("Holiday"));
        const QString file = page.platform.root.path() + "/holiday.json";
        writeFile(file, R"({"type":"metadataTemplate","name":"holiday","fields":{"XMP.Title":"new"}})");
        // The fake dialog's answer must be queued before the import button is clicked.
        page.platform.fileDialogs->openAnswers.push_back({file});
        clickItem(findItem(page.window, "importButton"));
        QQuickItem* answer = nullptr;
        QTRY_VERIFY((answer = page.shownButton(button)) != nullptr);
        QCOMPARE(findShown(page.window->contentItem(), "conflictMessage")->property("text").toString(),
                 QStringLiteral("\"holiday\" already exists. What should happen?"));
        clickItem(answer);
        // The message marks the end of the import, so the files are compared only after it
        // appears.
        QTRY_COMPARE(page.app.messages().text(), message);
        QTEST(filesBelow(page.templateRoot()), "files");
        QCOMPARE(guard.warnings(), QStringList{});
    }
};

// A Q_OBJECT class defined in a .cpp file needs its generated moc code included below it.
QUILLMAR_TEST(LibraryScreenQmlTest);
#include "library_screen_qml_test.moc"
