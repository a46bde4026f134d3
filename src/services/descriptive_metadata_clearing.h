#pragma once

#include "utils/ordered_map.h"

#include <QString>
#include <QStringList>

// Removing what describes a photo while keeping what its camera wrote.
//
// Kept: the EXIF directories (capture dates and offsets, camera and lens, exposure, GPS,
// orientation, the thumbnail), the maker notes, the colour profile and the file's structure, and
// in a RAW's XMP sidecar the XMP forms of the camera's data. Removed: a photo's XMP (its camera
// data stays in EXIF), a sidecar's other XMP, IPTC, Photoshop resources, comments, PNG text and the
// descriptive EXIF tags (description, artist, copyright, user comment, Windows titles and
// keywords, rating, owner name).
//
// EXIF tags are deleted by name, never copied back, so every kept EXIF value and the maker notes
// keep their bytes; the sidecar's XMP tags that are copied back are text and keep their values.
namespace descriptive_metadata {

// ExifTool's arguments that remove the descriptive metadata of `path` in place.
QStringList clearingArguments(const QString& path);

// Whether `path` is an XMP sidecar, whose XMP is all the camera data it has.
bool isSidecar(const QString& path);

// Whether a tag read back ("IFD0:Artist", "XMP-dc Title") describes the photo: clearing removes it
// from any file (and from a photo, all XMP as well).
bool isRemovedByClearing(const QString& key);

// The keys of what `path` holds (`embedded`) that clearing should have removed, in read order.
QStringList keysLeftAfterClearing(const QString& path, const TextMap& embedded);

} // namespace descriptive_metadata
