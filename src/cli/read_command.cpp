/*
 * Prints the metadata of the named photos as JSON. runReadCommand has loadPhotos do the reading,
 * reports the warnings, and prints the list that metadataListJson builds from the photos left.
 */
#include "cli/read_command.h"

#include "cli/photo_arguments.h"
#include "models/json_fields.h"
#include "services/exif_reader_service.h"
#include "state/providers.h"

#include <QCoreApplication>

// ordered_json keeps keys in the order they are added, so "path" stays ahead of "metadata"; the
// plain json type would sort them. No photos give an empty list, not null.
nlohmann::ordered_json metadataListJson(const QList<PhotoItem>& photos)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PhotoItem& photo : photos) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry["path"] = json_fields::toUtf8(photo.path);
        entry["metadata"] = json_fields::textMapToJson(photo.fullMetadata);
        list.push_back(std::move(entry));
    }
    return list;
}

QCoro::Task<int> runReadCommand(ServiceContainer& container, Console& console, QStringList photoArguments)
{
    auto& reader = container.read(exifReaderServiceProvider);
    const CommandLinePhotos loaded = co_await loadPhotos(reader, photoArguments, nullptr);
    // Reported before the check for an empty result, so the reasons are shown even when the
    // command then fails.
    for (const QString& warning : loaded.warnings)
        console.reportLine(warning);
    if (loaded.photos.isEmpty())
        throw CommandFailed(QCoreApplication::translate("CommandLine", "No photo could be read."));

    // Tag values come from the files: an odd byte sequence must not stop the output.
    const std::string text =
        metadataListJson(loaded.photos).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    console.printLine(QString::fromStdString(text));
    co_return loaded.warnings.isEmpty() ? exitDone : exitDoneWithWarnings;
}
