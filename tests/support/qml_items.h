#pragma once

#include <QString>

class QQuickItem;
class QQuickWindow;

namespace testing_support {

// The first item with this object name in the visual tree below root (delegates and popups are
// not always QObject children, so the search follows childItems()).
QQuickItem* findItem(QQuickItem* root, const QString& name);
// The same below the window's content item, which holds the screens and the popup overlay.
QQuickItem* findItem(QQuickWindow* window, const QString& name);
// Once the window has laid out its items, moves the mouse onto the item's centre and clicks,
// with the keys held.
void clickItem(QQuickItem* item, Qt::KeyboardModifiers modifiers = {});
// Turns the mouse wheel over the scrolling area that holds the item until the item is inside it,
// as a person scrolls to a control below the fold.
void scrollIntoView(QQuickItem* item);
// Types the text key by key into the window's focused item (printable ASCII).
void typeText(QQuickWindow* window, const QString& text);

} // namespace testing_support
