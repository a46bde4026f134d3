#pragma once

// Where the metadata of a camera RAW goes and how the files around it are named; the settings
// hold the user's choice, the batch and the reader follow it.

enum class RawMetadataTarget {
    sidecar, // an XMP sidecar beside the RAW (recommended: the RAW file is never rewritten)
    rawFile, // into the RAW file itself
};

enum class SidecarNaming {
    baseName,     // "IMG_0001.xmp": the common convention
    withExtension, // "IMG_0001.CR3.xmp": keeps RAW and JPEG of one name apart
};

struct RawHandling {
    RawMetadataTarget target = RawMetadataTarget::sidecar;
    SidecarNaming sidecarNaming = SidecarNaming::baseName;
    // A DNG is written in the file even when RAW metadata goes to sidecars: the format keeps its
    // XMP inside by design, and other programs read it there first.
    bool dngInFile = true;
    // On a unit's first rename, XMP-xmpMM:PreservedFileName gets the camera's file name.
    bool preserveOriginalName = true;
    // The workspace shows a RAW and its JPEG or HEIC twin as two photos instead of one tile.
    bool showPairsSeparately = false;

    bool operator==(const RawHandling&) const = default;
};
