#pragma once

#include "services/metadata_tag_mapper.h"
#include "utils/ordered_map.h"

#include <QString>
#include <QStringList>

// Which ExifTool tags a template writes, shared by the writer and by the batch's record of what a
// write is about to replace.

// Tag to value, in the order the template's fields first name each tag. A tag that a later field
// maps to again keeps its place and takes the later value; blank values leave the file's tag alone.
// A field to remove gives its tags an empty value. What a write mode makes of the photo's value:
// services/field_write_plan.h.
OrderedMap<QString, QString> exifToolTagPlan(const MetadataTagMapper& mapper, const TextMap& fields);

// Tags of the list fields (keywords, persons shown) and any tag named like keywords or a subject
// hold lists: the value is a comma-separated list of items.
bool isExifToolListTag(const QString& tag);
// The items of a list value: split at commas, trimmed, empty items dropped.
QStringList exifToolListItems(const QString& value);
