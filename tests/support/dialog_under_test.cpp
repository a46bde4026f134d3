/*
 * Loads one QML dialog into a window of its own so that a test can drive it. The constructor
 * writes a small wrapper component around the dialog, creates it with the test's model and shows
 * it. If loading fails it only warns and leaves dialog() null, after which isOpen() and
 * openEditor() return false. Item lookups go through the window, so they reach popups as well.
 */
#include "support/dialog_under_test.h"

#include "support/qml_items.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

namespace testing_support {

DialogUnderTest::DialogUnderTest(const QString& module, const QString& type, QObject* model, QSize size)
{
    engine_.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The alias makes the dialog readable as a property of the root, since a QML id cannot be
    // reached from C++.
    const QString source = QStringLiteral(
                               "import QtQuick\nimport %1\n"
                               "Item {\n"
                               "    id: root\n"
                               "    required property QtObject editorModel\n"
                               "    property alias dialog: dialog\n"
                               "    %2 { id: dialog; model: root.editorModel }\n"
                               "}\n")
                               .arg(module, type);
    QQmlComponent component(&engine_);
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/test/DialogUnderTest.qml")));
    // A required property must have its value at creation, so the model cannot be set afterwards.
    root_.reset(component.createWithInitialProperties({{QStringLiteral("editorModel"), QVariant::fromValue(model)}}));
    if (!root_) {
        qWarning("the dialog did not load: %s", qPrintable(component.errorString()));
        return;
    }
    dialog_ = root_->property("dialog").value<QObject*>();
    auto* item = qobject_cast<QQuickItem*>(root_.get());
    // The root was created outside any scene; without a visual parent in the window it would not
    // be drawn or found.
    item->setParentItem(window_.contentItem());
    item->setSize(size);
    window_.resize(size);
    window_.show();
    if (!QTest::qWaitForWindowExposed(&window_))
        qWarning("the dialog's window was not exposed");
}

DialogUnderTest::~DialogUnderTest()
{
    // The items go before the engine that made them.
    root_.reset();
}

QQuickItem* DialogUnderTest::item(const QString& name) { return findItem(&window_, name); }

QQuickItem* DialogUnderTest::item(const QString& container, const QString& name)
{
    // A missing container gives null, which findItem passes on as null.
    return findItem(findItem(&window_, container), name);
}

bool DialogUnderTest::openEditor(const QString& itemId)
{
    if (!dialog_)
        return false;
    QVariant opened;
    QMetaObject::invokeMethod(dialog_, "openEditor", Q_RETURN_ARG(QVariant, opened), Q_ARG(QVariant, itemId));
    // The dialog's answer is checked first, so a refusal returns at once instead of waiting for
    // the timeout.
    return opened.toBool() && QTest::qWaitFor([this] { return isOpen(); });
}

void DialogUnderTest::saveScreenshot(const QString& name)
{
    const QString folder = qEnvironmentVariable("QUILLMAR_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    if (!QTest::qWaitForWindowExposed(&window_))
        return;
    QTest::qWait(300);  // let open animations finish: the picture is for people, not for checks
    window_.grabWindow().save(folder + "/" + name + ".png");
}

bool DialogUnderTest::isOpen() const { return dialog_ && dialog_->property("opened").toBool(); }

} // namespace testing_support
