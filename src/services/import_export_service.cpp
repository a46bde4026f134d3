/*
 * Turns a library item into a JSON object, writes such an object to a file, packs a library folder
 * into a ZIP archive, and asks the user for paths through the file dialogs. Both item builders
 * start from the same header and append their own last key. A single item is written on the
 * calling thread, while an archive is read and packed in a background job that the coroutine
 * awaits.
 */
#include "services/import_export_service.h"

#include "models/json_fields.h"
#include "services/library_files.h"
#include "services/zip_archive.h"
#include "utils/background_task.h"
#include "utils/app_failure.h"
#include "utils/errors.h"

#include <QDateTime>
#include <QDir>

using json_fields::toUtf8;
using Json = nlohmann::ordered_json;

namespace {

const char* const versionKey = "quillmarKestraVersion";
const char* const exportVersion = "2.0";

// An ordered_json keeps insertion order, so these four keys come first in the file and whatever
// the caller adds follows them.
Json exportHeader(const char* type, const QString& name, bool isFavorite)
{
    Json json = Json::object();
    json[versionKey] = exportVersion;
    json["type"] = type;
    json["name"] = toUtf8(name);
    json["isFavorite"] = isFavorite;
    return json;
}

// Reads the library files and packs them; runs away from the UI thread.
void writeLibraryArchive(const QString& path, const QString& root)
{
    const QDateTime exportTime = QDateTime::currentDateTime();
    const QDir base(root);
    QList<zip_archive::Entry> entries;
    // The bytes of all files are held in memory together until the archive is built, so memory use
    // grows with the library.
    for (const QString& file : library_files::listItemFiles(root))
        entries.push_back({base.relativeFilePath(file), library_files::readWholeFile(file)});
    library_files::writeFileSafely(path, zip_archive::writeEntries(entries, exportTime));
}

} // namespace

ImportExportService::ImportExportService(std::shared_ptr<FileDialogs> fileDialogs)
    : fileDialogs_(std::move(fileDialogs))
{
}

Json ImportExportService::templateExportJson(const MetadataTemplate& metadataTemplate)
{
    Json json = exportHeader("metadataTemplate", metadataTemplate.name, metadataTemplate.isFavorite);
    json["fields"] = json_fields::textMapToJson(metadataTemplate.fields);
    return json;
}

Json ImportExportService::renameExportJson(const RenameConvention& convention)
{
    Json json = exportHeader("renameConvention", convention.name, convention.isFavorite);
    json["pattern"] = toUtf8(convention.pattern);
    return json;
}

QCoro::Task<void> ImportExportService::exportSingleJson(QString path, Json object)
{
    // Nothing is awaited before this write, so it blocks the calling thread until it is done.
    library_files::writeFileSafely(path, library_files::encodeJson(object));
    co_return;
}

QCoro::Task<void> ImportExportService::exportAllAsZip(QString path, QString rootDirectory)
{
    // The paths are captured by copy, so the job on its own thread does not depend on this
    // coroutine's frame.
    auto job = startInBackground([path, rootDirectory] {
        writeLibraryArchive(path, rootDirectory);
        return true;
    });
    auto outcome = co_await job;
    outcome.take();
}

QCoro::Task<std::optional<QString>> ImportExportService::chooseSavePath(QStringList allowedExtensions,
                                                                        QString suggestedFileName,
                                                                        QString dialogTitle)
{
    // The dialogs may be null: exporting to a known path still works then, and only asking for one
    // fails.
    if (!fileDialogs_)
        throw PlatformFailure({.code = ErrorCode::fileDialogsUnavailable, .arguments = {}});
    FileDialogOptions options;
    options.title = dialogTitle;
    options.suggestedName = suggestedFileName;
    options.extensions = allowedExtensions;
    auto dialog = fileDialogs_->saveFile(options);
    co_return co_await dialog;
}

QCoro::Task<QStringList> ImportExportService::chooseImportFiles()
{
    if (!fileDialogs_)
        throw PlatformFailure({.code = ErrorCode::fileDialogsUnavailable, .arguments = {}});
    FileDialogOptions options;
    options.extensions = QStringList{QStringLiteral("json"), QStringLiteral("zip")};
    options.multiple = true;
    auto dialog = fileDialogs_->openFiles(options);
    QStringList chosen = co_await dialog;
    // A null QString equals an empty one, so this drops both and keeps the order of the rest.
    chosen.removeAll(QString());
    co_return chosen;
}
