#pragma once

#include "services/exiftool_command_runner.h"
#include "utils/ordered_map.h"

#include <QCoro/QCoroTask>
#include <QString>

// The two reads of a photo's metadata through ExifTool, converted into ordered text maps
// (ExifToolService::metadataFromJsonOutput). Both fail with a StateError carrying ExifTool's error
// output when it exits non-zero, and with the parser's error when its output is not a JSON list.
class ExifToolReader {
public:
    explicit ExifToolReader(ExifToolCommandRunner& commands);

    // Every tag ExifTool can read: "-j -G1 -a -s -ee -api RequestAll=2 <path>".
    QCoro::Task<TextMap> readMetadata(QString path);
    // The embedded tags only, to verify a clearing: "... RequestAll=3 -all:all <path>".
    QCoro::Task<TextMap> readEmbeddedMetadata(QString path);

private:
    QCoro::Task<TextMap> readJson(QStringList arguments, QString failurePrefix);

    ExifToolCommandRunner& commands_;
};
