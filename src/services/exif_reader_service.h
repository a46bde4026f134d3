#pragma once

#include "utils/ordered_map.h"

#include <QCoro/QCoroTask>
#include <QString>

class ExifToolService;

// A photo's full metadata (through ExifTool, else through the EXIF reader) and its summary.
class ExifReaderService {
public:
    explicit ExifReaderService(ExifToolService& exifTool);

    // {"Status": "File not found"} when no file is at the path. ExifTool problems and an empty
    // ExifTool result switch silently to the EXIF reader; only a failure of that reader (the
    // file cannot be read, the data is damaged) reaches the caller.
    QCoro::Task<TextMap> readAllMetadata(QString path);

    // At most "Title", "Date", "Author", "GPS" (from the EXIF reader's keys) and always "Tags".
    static TextMap buildSummary(const TextMap& fullMetadata);

private:
    ExifToolService& exifTool_;
};
