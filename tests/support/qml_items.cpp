#include "support/qml_items.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace testing_support {

QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

QQuickItem* findItem(QQuickWindow* window, const QString& name)
{
    return window ? findItem(window->contentItem(), name) : nullptr;
}

void clickItem(QQuickItem* item, Qt::KeyboardModifiers modifiers)
{
    QVERIFY2(item, "no item to click");
    QQuickWindow* window = item->window();
    // A layout places its items when the window polishes them: click where the item will be.
    QVERIFY(QQuickTest::qWaitForPolish(window));
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseMove(window, centre);
    QTest::mouseClick(window, Qt::LeftButton, modifiers, centre);
}

void typeText(QQuickWindow* window, const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

} // namespace testing_support
