#pragma once

#include "services/exiftool_service.h"
#include "utils/ordered_map.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A photo's full metadata (through ExifTool, else through the EXIF reader) and its summary.
class ExifReaderService {
public:
    explicit ExifReaderService(ExifToolService& exifTool);

    // {"Status": "File not found"} when no file is at the path. A RAW with an XMP sidecar shows
    // the sidecar's values over its own (services/sidecar_overlay.h). ExifTool problems and an empty
    // ExifTool result switch silently to the EXIF reader; only a failure of that reader (the
    // file cannot be read, the data is damaged) reaches the caller.
    QCoro::Task<TextMap> readAllMetadata(QString path);
    // readAllMetadata for each photo, in order, with ExifTool reading them together.
    QCoro::Task<QList<MetadataReadOutcome>> readAllMetadataOfEach(QStringList paths);

    // At most "Title", "Date", "Author", "GPS" (from the EXIF reader's keys) and always "Tags".
    static TextMap buildSummary(const TextMap& fullMetadata);

private:
    // A RAW's XMP sidecar on disk (either name), whose values the RAW's metadata shows over its own.
    static std::optional<QString> sidecarToRead(const QString& path);
    // The EXIF reader's tags of the file; fails when it cannot be read.
    static TextMap readWithoutExifTool(const QString& path);

    ExifToolService& exifTool_;
};
