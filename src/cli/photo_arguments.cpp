/*
 * Turns photo arguments into photo items with their metadata. usablePhotoPaths filters the
 * arguments first, then loadPhotos reads the remaining paths one after another. Both add to one
 * list of warnings, so a bad argument or a failed read costs that photo and not the whole run.
 */
#include "cli/photo_arguments.h"

#include "features/workspace/application/photo_browser_controller.h"
#include "services/exif_reader_service.h"
#include "utils/error_messages.h"
#include "utils/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

// warnings must point to a list: it is written to without a check, and what it already holds is
// kept.
QStringList usablePhotoPaths(const QStringList& arguments, QStringList* warnings)
{
    QStringList paths;
    QSet<QString> seen;
    for (const QString& argument : arguments) {
        // Absolute paths: the undo log and the messages then say exactly which file was meant,
        // and no path can look like an option to ExifTool.
        const QString path = QDir::cleanPath(QFileInfo(argument).absoluteFilePath());
        if (seen.contains(path))
            continue;
        // Noted before the checks below, so a missing or unsupported file given twice is warned
        // about once. The cleaned path is what counts: "a.jpg" and "./a.jpg" are one photo.
        seen.insert(path);
        if (!QFileInfo(path).isFile()) {
            *warnings << errorMessage(AppError{.code = ErrorCode::fileNotFound, .arguments = {path}});
            continue;
        }
        if (!PhotoBrowserController::hasSupportedPhotoExtension(path)) {
            *warnings << QCoreApplication::translate(
                             "CommandLine",
                             "Not a supported photo (JPEG, PNG, HEIC, TIFF, WebP or camera RAW): %1")
                             .arg(path);
            continue;
        }
        paths << path;
    }
    return paths;
}

QCoro::Task<CommandLinePhotos> loadPhotos(ExifReaderService& reader, QStringList arguments,
                                          ProgressPrinter* progress)
{
    CommandLinePhotos result;
    const QStringList paths = usablePhotoPaths(arguments, &result.warnings);
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths.at(i);
        const QString fileName = QFileInfo(path).fileName();
        // Counts the photo before it is read, so one that fails still moves the progress on.
        if (progress)
            progress->show(i + 1, int(paths.size()), path);
        std::optional<QString> failure;
        try {
            const TextMap fullMetadata = co_await reader.readAllMetadata(path);
            result.photos << PhotoItem{
                .path = path,
                .fileName = fileName,
                .metadataSummary = ExifReaderService::buildSummary(fullMetadata),
                .fullMetadata = fullMetadata,
                .isSelected = true,
            };
        } catch (...) {
            // Catching everything here keeps the loop going; the item is added after the read and
            // summary succeed, so no half-filled photo stays in the list.
            failure = errorText(std::current_exception());
        }
        if (failure)
            result.warnings << errorMessage(
                AppError{.code = ErrorCode::photoMetadataNotRead, .arguments = {fileName, *failure}});
    }
    if (progress)
        progress->finish();
    co_return result;
}
