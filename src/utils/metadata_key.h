#pragma once

#include <QString>
#include <QStringView>

// A metadata key's tag name without its group: "XMP-dc:Creator" (ExifTool), "Image Artist"
// (Exiv2) and "Artist" give "Creator", "Artist" and "Artist". The view points into `key`.
QStringView tagNameOf(const QString& key);
