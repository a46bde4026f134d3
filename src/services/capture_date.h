#pragma once

#include "models/photo_item.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Where the date a photo was taken comes from, in the order it is looked for.
enum class CaptureDateSource {
    dateTimeOriginal, // the camera's shutter time
    createDate,       // a creation date: EXIF (digitised), then XMP, then IPTC (date and time)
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

// The date taken as every screen shows it: the first usable DateTimeOriginal (any group), then
// the creation dates of EXIF (CreateDate, DateTimeDigitized), XMP (CreateDate, DateCreated,
// DateTimeDigitized) and IPTC (DateCreated with TimeCreated, then DigitalCreationDate with
// DigitalCreationTime); never a modification date. None when the metadata has none of them.
std::optional<CaptureDate> captureDateFromMetadata(const TextMap& metadata);

// The photo's capture date: from its loaded metadata, else the modification time of its file now.
// Read this before the photo is written to: a write changes the file time.
CaptureDate captureDateOf(const PhotoItem& photo);
