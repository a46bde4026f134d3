#include "services/file_selection_service.h"

FileSelectionService::FileSelectionService(std::shared_ptr<FileDialogs> dialogs)
    : dialogs_(std::move(dialogs))
{
}

QCoro::Task<QStringList> FileSelectionService::pickPhotoPaths()
{
    FileDialogOptions options;
    options.extensions = {QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
                          QStringLiteral("heic"), QStringLiteral("tif"),  QStringLiteral("tiff"),
                          QStringLiteral("webp")};
    options.filterLabel = QStringLiteral("Photos");
    options.multiple = true;
    const QStringList chosen = co_await dialogs_->openFiles(options);
    QStringList paths;
    for (const QString& path : chosen) {
        if (!path.isEmpty())
            paths << path;
    }
    co_return paths;
}
