#pragma once

#include "models/photo_item.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Where the date a photo was taken comes from, in the order it is looked for.
enum class CaptureDateSource {
    dateTimeOriginal, // the camera's shutter time
    createDate,       // when the image was digitised (scans, some phones)
    fileTime,         // no date in the metadata: the file's modification time
    none,             // no date at all (no metadata date, file unreadable)
};

struct CaptureDate {
    QDateTime dateTime{}; // local clock time as the camera wrote it; invalid for `none`
    CaptureDateSource source = CaptureDateSource::none;

    bool operator==(const CaptureDate&) const = default;
};

// Parses an EXIF ("2003:12:04 06:46:52") or XMP ("2003-12-04T06:46:52+01:00") date. The clock
// time is taken as written; a zone or fraction after it is ignored, a missing time is midnight.
// None for blank, zeroed ("0000:00:00 00:00:00") or impossible dates.
std::optional<QDateTime> parseMetadataDate(const QString& text);

// The first usable DateTimeOriginal of the metadata (any group), then the first CreateDate (or
// Exiv2's DateTimeDigitized); none when the metadata has neither.
std::optional<CaptureDate> captureDateFromMetadata(const TextMap& metadata);

// The photo's capture date: from its loaded metadata, else the modification time of its file now.
// Read this before the photo is written to: a write changes the file time.
CaptureDate captureDateOf(const PhotoItem& photo);
