#include "platform/file_dialogs.h"

#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QFileDialog>
#include <QPointer>

namespace {

QString nameFilter(const FileDialogOptions& options)
{
    if (options.extensions.isEmpty())
        return {};
    QStringList patterns;
    for (const auto& extension : options.extensions)
        patterns << QStringLiteral("*.") + extension;
    const QString label = options.filterLabel.isEmpty() ? QStringLiteral("Files") : options.filterLabel;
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

QFileDialog* makeDialog(const FileDialogOptions& options)
{
    auto* dialog = new QFileDialog(QApplication::activeWindow(), options.title, options.startDirectory);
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
