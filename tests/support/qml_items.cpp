#include "support/qml_items.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QWheelEvent>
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

void scrollIntoView(QQuickItem* item)
{
    QVERIFY2(item, "no item to scroll to");
    QQuickItem* area = item->parentItem();
    while (area && !area->inherits("QQuickFlickable"))
        area = area->parentItem();
    QVERIFY2(area, "the item is in no scrolling area");
    QQuickWindow* window = item->window();
    for (int turn = 0; turn < 100; ++turn) {
        // A wheel turn may flick on for a while: look once the area has come to rest.
        QTRY_VERIFY(!area->property("moving").toBool());
        QVERIFY(QQuickTest::qWaitForPolish(window));
        // What the area shows of itself inside the window.
        const QRectF shown = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()))
                                 .intersected(QRectF(0, 0, window->width(), window->height()));
        const QRectF wanted = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        // Wholly inside, or its middle when it is taller than the area.
        if (wanted.height() <= shown.height() ? shown.contains(wanted) : shown.contains(wanted.center()))
            return;
        const QPoint over = shown.center().toPoint();
        const int notches = wanted.center().y() > shown.center().y() ? -120 : 120;
        QWheelEvent wheel(over, window->mapToGlobal(over), QPoint(), QPoint(0, notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &wheel);
        QTest::qWait(20);
    }
    QFAIL("the item never came into view");
}

void typeText(QQuickWindow* window, const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

} // namespace testing_support
