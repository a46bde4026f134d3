#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QString>

#include <memory>

class QQuickItem;

namespace testing_support {

// A dialog of a screen's QML module in a window of its own, bound to the model the test made:
//   DialogUnderTest dialog("Quillmar.Templates", "MetadataTemplateEditorDialog", &model);
// The dialog's object is found as `dialog()`, its items (the popup's too) with `item(name)`.
class DialogUnderTest {
public:
    DialogUnderTest(const QString& module, const QString& type, QObject* model, QSize size = QSize(1200, 820));
    ~DialogUnderTest();

    QObject* dialog() const { return dialog_; }
    QQuickWindow* window() { return &window_; }
    QQuickItem* item(const QString& name);
    // The first item with this name inside the item named `container`.
    QQuickItem* item(const QString& container, const QString& name);
    // Calls the dialog's openEditor(itemId) and waits until it stands open; false when it did not.
    bool openEditor(const QString& itemId);
    bool isOpen() const;
    // Saves a picture of the window as <name>.png into the folder named by the environment
    // variable QUILLMAR_SCREENSHOT_DIR, when it is set (for looking at the dialogs by eye).
    void saveScreenshot(const QString& name);

private:
    QQuickWindow window_;
    QQmlEngine engine_;
    std::unique_ptr<QObject> root_;
    QObject* dialog_ = nullptr;
};

} // namespace testing_support
