#pragma once

#include <QString>

#include <optional>

// The most bytes (UTF-8) an ExifTool tag keeps; none for tags without a fixed limit. IPTC's
// legacy fields have them (ObjectName 64, By-line 32, ...): ExifTool cuts a longer value.
std::optional<int> tagByteLimit(const QString& exifToolTag);
