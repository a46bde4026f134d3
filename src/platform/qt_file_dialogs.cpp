#include "platform/file_dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QFileDialog>
#include <QPointer>
#include <QWindow>

namespace {

QString nameFilter(const FileDialogOptions& options)
{
    if (options.extensions.isEmpty())
        return {};
    QStringList patterns;
    // Both letter cases: cameras write "IMG_0001.CR3", and the patterns match case-sensitively here.
    for (const auto& extension : options.extensions) {
        patterns << QStringLiteral("*.") + extension;
        if (extension.toUpper() != extension)
            patterns << QStringLiteral("*.") + extension.toUpper();
    }
    const QString label = options.filterLabel.isEmpty() ? QCoreApplication::translate("FileDialogs", "Files") : options.filterLabel;
    return label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// Shows the dialog without a nested event loop and waits for its answer.
QCoro::Task<QStringList> showDialog(QFileDialog* dialog)
{
    QPointer<QFileDialog> guard(dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->open();
    const int result = co_await qCoro(dialog, &QFileDialog::finished);
    QStringList files;
    if (guard && result == QDialog::Accepted)
        files = dialog->selectedFiles();
    if (guard)
        dialog->deleteLater();
    co_return files;
}

// The program's main window: the one with the focus, or the first shown top-level window, followed
// up to the window it belongs to. A QML window is no widget, so QApplication::activeWindow() does
// not know it.
QWindow* owningWindow()
{
    QWindow* window = QGuiApplication::focusWindow();
    if (!window) {
        const auto windows = QGuiApplication::topLevelWindows();
        for (QWindow* candidate : windows) {
            if (candidate->isVisible() && !candidate->transientParent()) {
                window = candidate;
                break;
            }
        }
    }
    while (window && window->transientParent())
        window = window->transientParent();
    return window;
}

QFileDialog* makeDialog(const FileDialogOptions& options)
{
    auto* dialog = new QFileDialog(QApplication::activeWindow(), options.title, options.startDirectory);
    // A dialog without an owner can open behind the main window and be lost there: tie it to the
    // window so the window manager keeps it on top (native dialogs take their owner from here too).
    if (!dialog->parentWidget()) {
        if (QWindow* owner = owningWindow()) {
            dialog->winId();
            dialog->windowHandle()->setTransientParent(owner);
        }
    }
    const QString filter = nameFilter(options);
    if (!filter.isEmpty())
        dialog->setNameFilter(filter);
    return dialog;
}

} // namespace

QCoro::Task<QStringList> QtFileDialogs::openFiles(FileDialogOptions options)
{
    auto* dialog = makeDialog(options);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(options.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    co_return co_await showDialog(dialog);
}

QCoro::Task<std::optional<QString>> QtFileDialogs::saveFile(FileDialogOptions options)
{
    auto* dialog = makeDialog(options);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!options.suggestedName.isEmpty())
        dialog->selectFile(options.suggestedName);
    const QStringList files = co_await showDialog(dialog);
    if (files.isEmpty())
        co_return std::nullopt;
    co_return files.first();
}
