/*
 * Asks the user for photos through the platform's file dialog and remembers the folder of the
 * first one chosen, where the next dialog starts.
 */
#include "services/file_selection_service.h"

#include "utils/photo_file_types.h"

#include <QCoreApplication>
#include <QFileInfo>

FileSelectionService::FileSelectionService(std::shared_ptr<FileDialogs> dialogs, QString firstFolder)
    : dialogs_(std::move(dialogs)), startFolder_(std::move(firstFolder))
{
}

QCoro::Task<QStringList> FileSelectionService::pickPhotoPaths()
{
    FileDialogOptions options;
    options.extensions = supportedPhotoExtensions();
    options.filterLabel = QCoreApplication::translate("FileSelection", "Photos");
    options.multiple = true;
    options.startDirectory = startFolder_;
    const QStringList chosen = co_await dialogs_->openFiles(options);
    QStringList paths;
    for (const QString& path : chosen) {
        // Empty paths are dropped before the folder is taken from the first one.
        if (!path.isEmpty())
            paths << path;
    }
    // A cancelled dialog leaves the start folder as it was.
    if (!paths.isEmpty())
        startFolder_ = QFileInfo(paths.first()).absolutePath();
    co_return paths;
}
