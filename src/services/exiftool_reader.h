#pragma once

#include "services/exiftool_command_runner.h"
#include "utils/app_error.h"
#include "utils/ordered_map.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

// The two reads of a photo's metadata through ExifTool, converted into ordered text maps
// (ExifToolService::metadataFromJsonOutput). Both fail with a StateError carrying ExifTool's error
// output when it exits non-zero, and with the parser's error when its output is not a JSON list.
class ExifToolReader {
public:
    explicit ExifToolReader(ExifToolCommandRunner& commands);

    // Every tag ExifTool can read: "-j -G1 -a -s -ee -api RequestAll=2 <path>".
    QCoro::Task<TextMap> readMetadata(QString path);
    // Several photos' tags in one command, in the order given. Fails when ExifTool has anything to
    // say (a non-zero status or any error output) or does not answer with one object per photo in
    // that order: the photos are then read one by one, each with its own result.
    QCoro::Task<QList<TextMap>> readMetadataOfEach(QStringList paths);
    // The embedded tags only, to verify a clearing: "... RequestAll=3 -all:all <path>".
    QCoro::Task<TextMap> readEmbeddedMetadata(QString path);

    // The arguments of readMetadata before the file.
    static QStringList readArguments();

private:
    QCoro::Task<TextMap> readJson(QStringList arguments, ErrorCode failure);

    ExifToolCommandRunner& commands_;
};
