#pragma once

#include "services/exiftool_command_runner.h"
#include "services/photo_fields.h"
#include "services/metadata_tag_mapper.h"
#include "services/undo_log.h"
#include "utils/ordered_map.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

class ExifToolService;

// Reading, before a batch merges tags into a photo, what the write will replace, and putting it
// back when the batch is undone. Every step is one ExifTool command in a kept-running session (a
// group of photos is read in one).
namespace previous_metadata {

// The tags the template's write will set, plus those ExifTool updates by itself when it writes
// such tags (the XMP toolkit's name, the IPTC digest), each with its value now or its absence.
// Values are ExifTool's stored values ("-n"), so that they go back unconverted. Fails with a
// StateError carrying ExifTool's error output.
QCoro::Task<PreviousTags> readPreviousTags(ExifToolService& exifTool, QString path, TextMap fields);
QCoro::Task<PreviousTags> readPreviousTags(ExifToolCommandRunner& commands, const MetadataTagMapper& mapper,
                                           QString path, TextMap fields);

// One photo's previous values, or why they could not be read.
struct PreviousTagsOutcome {
    PreviousTags tags;
    std::optional<QString> failure;
    // A tag lives where writing it back cannot reach exactly (in two blocks, or only in a second
    // block such as "IPTC2"): only a copy of the whole file can undo the write exactly.
    bool needsWholeCopy = false;
};

// readPreviousTags for each photo of a group, in order: one command for the whole group when
// ExifTool reads them all without a word, else one read per photo, so that each outcome is what
// readPreviousTags gives.
QCoro::Task<QList<PreviousTagsOutcome>> readPreviousTagsOfEach(ExifToolCommandRunner& commands,
                                                               const MetadataTagMapper& mapper,
                                                               QList<PhotoFields> photos);
QCoro::Task<QList<PreviousTagsOutcome>> readPreviousTagsOfEach(ExifToolService& exifTool, QList<PhotoFields> photos);

// The stored values ("-n") of the named tags ("EXIF:DateTimeOriginal", or a bare name for the
// first of any group) in each photo, in the order of `paths`; one command for all of them. A tag
// a photo lacks is absent. Fails with a StateError when ExifTool gives nothing readable or a tag
// name is not one.
QCoro::Task<QList<PreviousTags>> readTagValuesOfEach(ExifToolService& exifTool, QStringList paths,
                                                     QStringList tags);

// Writes the old values back and deletes the tags that were absent, in one command. Gives the
// failure's text, or none.
QCoro::Task<std::optional<QString>> restorePreviousTags(ExifToolService& exifTool, QString path,
                                                        PreviousTags tags);

} // namespace previous_metadata
