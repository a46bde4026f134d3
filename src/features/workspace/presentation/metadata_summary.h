#pragma once

#include "utils/ordered_map.h"

#include <QList>
#include <QString>

// One line of the short summary above the full metadata list.
struct MetadataSummaryLine {
    QString label;
    QString value;
    bool operator==(const MetadataSummaryLine&) const = default;
};

// What a photographer looks for first: date taken, camera and lens, exposure, pixel size, title,
// creator, keywords and GPS, in that order. Reads ExifTool's group-qualified keys and, when
// ExifTool was missing, the EXIF reader's keys; a line whose values are all absent is left out.
QList<MetadataSummaryLine> metadataSummaryLines(const TextMap& metadata);
