/*
 * Opens the real open and save dialogs over a bare QWindow and checks that they belong to it,
 * carry the requested title and give an empty answer when cancelled. A coroutine awaits the dialog
 * while the test body keeps the event loop running, first until the dialog shows and then until
 * the answer has arrived.
 */
#include "platform/file_dialogs.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QFileDialog>
#include <QTest>
#include <QWindow>

#include <optional>

namespace {

// The file dialog that is open now, if any.
QFileDialog* openDialog()
{
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget* widget : widgets) {
        // A closed dialog can remain among the top-level widgets until it is deleted, so only a
        // visible one counts.
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

// The real dialogs, shown over a window that is no widget (as the program's QML window is).
class FileDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void dialogsBelongToTheMainWindow_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }

    void dialogsBelongToTheMainWindow()
    {
        QFETCH(bool, save);
        QWindow window;
        window.resize(400, 300);
        window.show();
        window.requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QtFileDialogs dialogs;
        FileDialogOptions options;
        options.title = QStringLiteral("Choose");
        options.extensions = {QStringLiteral("json")};
        bool finished = false;
        // Both results start with a text that the checks at the end would reject, so a cancelled
        // dialog has to overwrite it.
        std::optional<QString> saved = QStringLiteral("not answered");
        QStringList opened{QStringLiteral("not answered")};
        auto run = [&]() -> QCoro::Task<> {
            if (save)
                saved = co_await dialogs.saveFile(options);
            else
                opened = co_await dialogs.openFiles(options);
            finished = true;
        };
        // The coroutine runs at once up to its first suspension. It reaches the locals through the
        // lambda, so both must outlive it.
        auto task = run();
        QTRY_VERIFY(openDialog() != nullptr);
        QFileDialog* dialog = openDialog();
        QVERIFY(dialog->windowHandle());
        QCOMPARE(dialog->windowHandle()->transientParent(), &window);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Choose"));
        dialog->reject();
        QTRY_VERIFY(finished);
        // Cancelled: no path, no files.
        if (save)
            QCOMPARE(saved, std::nullopt);
        else
            QCOMPARE(opened, QStringList());
    }
};

QUILLMAR_TEST(FileDialogsTest);
#include "file_dialogs_test.moc"
