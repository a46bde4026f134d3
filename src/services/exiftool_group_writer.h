#pragma once

#include "services/exiftool_command_runner.h"
#include "services/exiftool_writer.h"
#include "services/metadata_tag_mapper.h"
#include "services/photo_fields.h"
#include "utils/ordered_map.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <exception>

// One photo's write: its result, or the failure writeMetadata would have raised.
struct PhotoWriteOutcome {
    MetadataWriteResult result;
    std::exception_ptr failure;
};

// Merges template values into a group of photos with as few ExifTool commands as give the same
// files and the same messages as ExifToolWriter::writeMetadata photo by photo: photos that get
// the same tags with the same values share one command (the way a single ExifTool call writes
// many files), photos with values of their own share one import of per-photo values where it
// gives each exactly its values (services/exiftool_json_import.h), every other photo has its own
// command, and all of them are sent at once so that ExifTool never waits between two. A shared
// command that does not end cleanly tells nothing about each photo: its photos are then written
// again one by one, which gives each its own result (writing the same values twice leaves the
// same file).
class ExifToolGroupWriter {
public:
    // `commands` must take several commands in flight (ExifToolService::holdSession).
    ExifToolGroupWriter(const MetadataTagMapper& tagMapper, ExifToolCommandRunner& commands,
                        KeywordLevels keywordLevels = KeywordLevels::leaf);

    // One outcome per photo, in the order given.
    QCoro::Task<QList<PhotoWriteOutcome>> mergeEach(QList<PhotoFields> photos);

private:
    const MetadataTagMapper& tagMapper_;
    ExifToolCommandRunner& commands_;
    KeywordLevels keywordLevels_;
};
