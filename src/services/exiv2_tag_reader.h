#pragma once

#include "utils/ordered_map.h"

#include <QByteArray>

// The EXIF reader used when ExifTool cannot read a photo: Exiv2 on the file's bytes in memory.
//
// Keys are a directory name, one space and the tag name ("Image Make", "EXIF DateTimeOriginal"),
// each value the tag's printable text as Exiv2 renders it. Exiv2's groups map to directories:
//   Image -> "Image", Photo and Iop (the interoperability directory inside it) -> "EXIF",
//   GPSInfo -> "GPS", Thumbnail (the second image directory) -> "Thumbnail",
//   the maker-note groups (Canon, Nikon3, ...) and MakerNote -> "MakerNote".
// Tags of further image directories (Image2, SubImage1, ...) and of multi-picture data describe
// other pictures than the photo and are left out. When two tags give the same key, the first kept.
//
// Data in a format Exiv2 does not recognise yields an empty map; data it recognises but cannot
// read fails with a PlatformError carrying Exiv2's text.
TextMap readExifTags(const QByteArray& bytes);
