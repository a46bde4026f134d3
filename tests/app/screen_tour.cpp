/*
 * Walks a running shell through its screens, editors and popups and hands what is shown at each
 * stop to the caller's visit function, which does the checking. Screens are reached by clicking
 * items found by name, while popups are opened and closed by invoking their methods. The window
 * settles before a visit, so the visitor sees a finished layout. The screen and editor tours both
 * end on Main, so one can follow the other on the same shell.
 */
#include "screen_tour.h"

#include "features/workspace/application/photo_browser_controller.h"
#include "state/providers.h"
#include "support/await_task.h"
#include "support/qml_items.h"
#include "support/test_files.h"

#include <QQmlContext>
#include <QSet>
#include <QTest>
#include <QtQuickTest/quicktest.h>

using testing_support::clickItem;
using testing_support::findItem;
using testing_support::ShellUnderTest;

namespace {

void settle(QQuickWindow* window)
{
    QVERIFY(QQuickTest::qWaitForPolish(window));
    QTest::qWait(50);
}

void show(ShellUnderTest& shell, const char* destination)
{
    clickItem(findItem(shell.window, QStringLiteral("navigation_") + destination));
    settle(shell.window);
}

// Tooltips derive from the popup class too, so they have to be ruled out by name.
bool isPopup(const QObject* object)
{
    return object->inherits("QQuickPopup") && !object->inherits("QQuickToolTip");
}

// A popup is a QObject but not an item, so it turns up among an item's children() and never among
// its childItems(). The recursion follows the visual tree.
void collectPopups(QQuickItem* item, QList<QObject*>& found, QSet<QObject*>& seen)
{
    for (QObject* child : item->children()) {
        if (isPopup(child) && !seen.contains(child)) {
            seen.insert(child);
            found << child;
        }
    }
    for (QQuickItem* child : item->childItems())
        collectPopups(child, found, seen);
}

QString popupName(QObject* popup)
{
    QString name = popup->objectName();
    if (const QQmlContext* context = qmlContext(popup))
        name += QLatin1Char(' ') + context->baseUrl().fileName();
    return name + QLatin1Char(' ') + QString::fromLatin1(popup->metaObject()->className());
}

// The content item's parent is the item that holds the whole popup, so a visitor also gets a
// header, footer or background. Null when the popup has no content item.
QQuickItem* popupItem(QObject* popup)
{
    auto* content = popup->property("contentItem").value<QQuickItem*>();
    return content ? content->parentItem() : nullptr;
}

// Opens the popup, hands it to visit once its opening transition is over, and closes it.
void visitPopup(QQuickWindow* window, QObject* popup, const ScreenTour::Visit& visit)
{
    QMetaObject::invokeMethod(popup, "open");
    // "opened" turns true only after the enter transition, and "visible" turns false only after
    // the exit transition, so two popups of the tour do not overlap.
    QTRY_VERIFY2(popup->property("opened").toBool(), qPrintable(popupName(popup)));
    settle(window);
    visit(popupName(popup), popupItem(popup));
    QMetaObject::invokeMethod(popup, "close");
    QTRY_VERIFY2(!popup->property("visible").toBool(), qPrintable(popupName(popup)));
}

} // namespace

void ScreenTour::addPhotos(ShellUnderTest& shell, int count)
{
    QStringList paths;
    const QString folder = shell.platform.root.path() + "/photos";
    for (int i = 1; i <= count; ++i)
        paths << testing_support::writePhoto(folder, QStringLiteral("photo_%1.jpg").arg(i));
    testing_support::awaitTask(shell.container.read(photoBrowserControllerProvider).addPaths(paths));
    QTRY_VERIFY(findItem(shell.window, "applyButton") && findItem(shell.window, "applyButton")->isVisible());
}

void ScreenTour::screens(ShellUnderTest& shell, const Visit& visit)
{
    QQuickItem* content = shell.window->contentItem();
    show(shell, "Main");
    visit(QStringLiteral("main screen, list"), content);
    clickItem(findItem(shell.window, "gridSegment"));
    settle(shell.window);
    visit(QStringLiteral("main screen, grid"), content);
    // Goes back to the list, so the grid does not stay selected for later stops.
    clickItem(findItem(shell.window, "listSegment"));

    show(shell, "Workflows");
    clickItem(findItem(shell.window, "kind_Metadata"));
    settle(shell.window);
    visit(QStringLiteral("Workflows, templates"), content);
    clickItem(findItem(shell.window, "kind_Rename"));
    settle(shell.window);
    visit(QStringLiteral("Workflows, rename rules"), content);

    show(shell, "Settings");
    visit(QStringLiteral("Settings"), content);
    show(shell, "Main");
}

void ScreenTour::editors(ShellUnderTest& shell, const Visit& visit)
{
    show(shell, "Workflows");
    const struct {
        const char* kind;
        const char* dialog;
    } editors[] = {{"kind_Metadata", "templateEditorDialog"}, {"kind_Rename", "renameRuleEditorDialog"}};
    for (const auto& editor : editors) {
        // The kind comes first: the same "newButton" is clicked for both, and the selected kind
        // decides which editor opens.
        clickItem(findItem(shell.window, editor.kind));
        clickItem(findItem(shell.window, "newButton"));
        QObject* dialog = shell.window->findChild<QObject*>(editor.dialog);
        QVERIFY2(dialog, editor.dialog);
        QTRY_VERIFY2(dialog->property("opened").toBool(), editor.dialog);
        settle(shell.window);
        visit(QString::fromLatin1(editor.dialog), popupItem(dialog));
        QMetaObject::invokeMethod(dialog, "close");
        QTRY_VERIFY(!dialog->property("visible").toBool());
    }
    show(shell, "Main");
}

void ScreenTour::popups(ShellUnderTest& shell, const Visit& visit)
{
    QList<QObject*> found;
    QSet<QObject*> seen;
    collectPopups(shell.window->contentItem(), found, seen);
    // Searches by QObject ownership instead of the visual tree, which adds popups not held
    // directly by a visited item; "seen" keeps those already found from being opened twice.
    for (QObject* child : shell.window->findChildren<QObject*>()) {
        if (isPopup(child) && !seen.contains(child)) {
            seen.insert(child);
            found << child;
        }
    }
    // Without this floor, a search that found nothing would visit nothing and still pass. With 9
    // found, the tour fails before opening one.
    QVERIFY2(found.size() >= 10, qPrintable(QStringLiteral("only %1 dialogs and menus found").arg(found.size())));
    for (QObject* popup : found)
        visitPopup(shell.window, popup, visit);
}
