#include "screen_tour.h"
#include "support/qml_warning_guard.h"
#include "support/test_registry.h"

#include <QAccessible>
#include <QQmlContext>
#include <QQuickItem>
#include <QTest>

using testing_support::ShellUnderTest;

namespace {

// What a person can act on: buttons of every kind (menu items, check boxes, switches,
// delegates), text fields, pickers, spin boxes and sliders, and items that take clicks or taps
// themselves.
bool isControl(const QQuickItem* item)
{
    static const char* const controls[] = {"QQuickAbstractButton", "QQuickComboBox", "QQuickSpinBox",
                                           "QQuickSlider", "QQuickRangeSlider", "QQuickDial"};
    for (const char* control : controls)
        if (item->inherits(control))
            return true;
    return false;
}

bool insideControl(const QQuickItem* item)
{
    for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem())
        if (up->inherits("QQuickComboBox") || up->inherits("QQuickSpinBox"))
            return true;
    return false;
}

bool isEditable(const QQuickItem* item)
{
    return (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) &&
           !item->property("readOnly").toBool() && !insideControl(item);
}

bool takesClicks(const QQuickItem* item)
{
    if (item->inherits("QQuickMouseArea"))
        return item->isEnabled() && item->property("acceptedButtons").toInt() != Qt::NoButton;
    for (const QObject* child : item->children())
        if (child->inherits("QQuickTapHandler") && child->property("enabled").toBool())
            return true;
    return false;
}

QString accessibleName(QQuickItem* item)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    return accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
}

QString describe(QQuickItem* item)
{
    QString where;
    if (const QQmlContext* context = qmlContext(item))
        where = context->baseUrl().fileName();
    QStringList names;
    for (QQuickItem* up = item; up; up = up->parentItem())
        if (!up->objectName().isEmpty())
            names.prepend(up->objectName());
    return QStringLiteral("%1 in %2 (%3) text \"%4\"")
        .arg(QString::fromLatin1(item->metaObject()->className()), where, names.join(QLatin1Char('/')),
             item->property("text").toString());
}

// Every visible item a person can act on, and whether a screen reader has a name for it.
void collectUnnamed(QQuickItem* item, QStringList& unnamed, int& checked)
{
    if (!item || !item->isVisible() || item->opacity() == 0)
        return;
    const bool control = isControl(item) || isEditable(item);
    if (control || takesClicks(item)) {
        ++checked;
        QString name = accessibleName(item);
        // A click area over a tile speaks through the tile it covers.
        if (name.isEmpty() && !control && item->parentItem())
            name = accessibleName(item->parentItem());
        if (name.isEmpty())
            unnamed << describe(item);
    }
    for (QQuickItem* child : item->childItems())
        collectUnnamed(child, unnamed, checked);
}

} // namespace

class AccessibilityQmlTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // What a screen reader switches on: the controls then publish their names.
        QAccessible::setActive(true);
    }

    void cleanupTestCase() { QAccessible::setActive(false); }

    // A screen reader names every control of every screen, editor, dialog and menu.
    void everyControlHasAnAccessibleName()
    {
        QmlWarningGuard guard;
        ShellUnderTest shell{true};
        QVERIFY(shell.window);
        ScreenTour::addPhotos(shell, 2);
        QStringList unnamed;
        int checked = 0;
        QStringList stops;
        const ScreenTour::Visit visit = [&](const QString& stop, QQuickItem* shown) {
            QStringList here;
            collectUnnamed(shown, here, checked);
            stops << stop;
            for (const QString& item : here)
                unnamed << stop + QStringLiteral(": ") + item;
        };
        ScreenTour::screens(shell, visit);
        ScreenTour::editors(shell, visit);
        ScreenTour::popups(shell, visit);
        unnamed.removeDuplicates();
        QVERIFY2(checked > 100, qPrintable(QStringLiteral("only %1 controls seen").arg(checked)));
        QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("\n") + unnamed.join(QLatin1Char('\n'))));
    }
};

QUILLMAR_TEST(AccessibilityQmlTest);

#include "accessibility_qml_test.moc"
