#pragma once

#include "services/exiftool_command_runner.h"
#include "services/field_write_plan.h"
#include "utils/ordered_map.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

// What a photo holds in the tags a template writes, for the write modes that build on it.

// Whether a read key ("IFD0:Artist", group and name as ExifTool's "-G1" gives them) is the tag a
// plan names ("EXIF:Artist"): the same name, and the same group or a group of the same family
// (every EXIF directory for "EXIF", every XMP namespace for "XMP"). A tag without a group matches
// any group.
bool isKeyOfTag(const QString& readKey, const QString& tag);

// The tags' items from a metadata map read earlier (lists appear there as "[a, b]").
TagItems tagItemsFromMetadata(const TextMap& metadata, const QStringList& tags);

// Reads the tags' items from the photo now, in one ExifTool command. Fails with a StateError
// carrying ExifTool's message when the photo cannot be read.
QCoro::Task<TagItems> readTagItems(ExifToolCommandRunner& commands, QString path, QStringList tags);

// What a field holds after the write by what `metadata` (read earlier) says the photo holds now,
// list items joined by ", "; none when the field is removed. `value` is the template's value as
// computed for the photo; `key` may carry a write mode. A keyword field with hierarchies gives its
// flat keywords (the leaf or every level, per `levels`), then the hierarchies:
// "Norway, boat · hierarchy: Places|Europe|Norway".
std::optional<QString> fieldValueAfterWrite(const MetadataTagMapper& mapper, const QString& key,
                                            const QString& value, const TextMap& metadata,
                                            KeywordLevels levels = KeywordLevels::leaf);

// Whether the field's value holds keyword hierarchies ("Places|Europe|Norway"), which are not
// written as typed.
bool writesKeywordHierarchy(const MetadataTagMapper& mapper, const QString& key, const QString& value);
