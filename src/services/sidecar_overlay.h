#pragma once

#include "utils/ordered_map.h"

#include <QString>

// A RAW's metadata as the user means it: the XMP values of its sidecar over the RAW's own. Each
// value read from the sidecar keeps its tag name and names the file in its group
// ("XMP-dc (IMG_1.xmp):Title"), so the metadata panel says where it came from and a lookup by
// tag name still finds it. A RAW tag the sidecar also holds gives way to it in its place; the
// sidecar's other XMP tags follow the RAW's.
TextMap withSidecarValues(const TextMap& rawMetadata, const TextMap& sidecarMetadata, const QString& sidecarName);
