#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// HEIC, HEIF and AVIF pictures, which Qt cannot read on Linux, decoded through libheif.
//
// The picture comes upright (the file's rotation and mirroring applied). When the file carries a
// thumbnail at least as large as `minimumSize`, that thumbnail is decoded instead of the full
// picture. A null image and the reason in `errorText` when the file cannot be decoded, or when
// the program was built without libheif.
QImage decodeHeifImage(const QString& path, QSize minimumSize, QString* errorText);

// Whether the file's name says HEIC, HEIF or AVIF (any letter case).
bool isHeifFileName(const QString& path);
