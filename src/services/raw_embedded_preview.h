#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

// The pictures a camera embeds in a RAW file (thumbnail, preview, full-size JPEG), read with Exiv2
// straight from the file: the RAW image data is never decoded. On the thumbnail threads this costs
// about a millisecond a file, against a command of its own for each file through ExifTool (see
// the README's benchmarks), and leaves the ExifTool sessions to the metadata being loaded.

struct RawEmbeddedPreview {
    QByteArray bytes;      // a complete JPEG or TIFF file
    QByteArray format;     // "jpeg" or "tiff", for QImageReader
    QSize size;            // as stored, before any orientation
    int fileOrientation = 1; // the RAW's EXIF orientation (1 to 8), 1 when it has none
};

// The smallest embedded picture that covers `box` (after the file's orientation: a portrait RAW
// stores landscape previews), else the largest one. Empty bytes when the file has none or Exiv2
// cannot read it; the reason then goes to `errorText`.
RawEmbeddedPreview readRawEmbeddedPreview(const QString& path, QSize box, QString* errorText = nullptr);
