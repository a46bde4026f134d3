#pragma once

#include "utils/ordered_map.h"

#include <QString>
#include <QStringList>

// Removing what describes a photo while keeping what its camera wrote.
//
// Kept: the EXIF directories (capture dates and offsets, camera and lens, exposure, GPS,
// orientation, the thumbnail), the maker notes, the colour profile and the file's structure, plus
// the XMP forms of the camera's data (as a RAW's sidecar holds them). Removed: XMP otherwise, IPTC,
// Photoshop resources, comments, PNG text and the descriptive EXIF tags (description, artist,
// copyright, user comment, Windows titles and keywords, rating, owner name).
//
// EXIF tags are deleted by name, never copied back, so every kept EXIF value and the maker notes
// keep their bytes; the few XMP tags that are copied back are text and keep their values.
namespace descriptive_metadata {

// ExifTool's arguments that remove the descriptive metadata of `path` in place.
QStringList clearingArguments(const QString& path);

// Whether a tag read back ("IFD0:Artist", "XMP-dc Title") is one that clearing removes.
bool isRemovedByClearing(const QString& key);

// The keys of `embedded` that clearing should have removed, in read order.
QStringList keysLeftAfterClearing(const TextMap& embedded);

} // namespace descriptive_metadata
