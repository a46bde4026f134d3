#pragma once

#include "services/undo_log.h"
#include "utils/ordered_map.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

class ExifToolService;

// Reading, before a batch merges tags into a photo, what the write will replace, and putting it
// back when the batch is undone. Every step is one ExifTool command in a kept-running session.
namespace previous_metadata {

// The tags the template's write will set, plus those ExifTool updates by itself when it writes
// such tags (the XMP toolkit's name, the IPTC digest), each with its value now or its absence.
// Values are ExifTool's stored values ("-n"), so that they go back unconverted. Fails with a
// StateError carrying ExifTool's error output.
QCoro::Task<PreviousTags> readPreviousTags(ExifToolService& exifTool, QString path, TextMap fields);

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
