#pragma once

#include <QString>
#include <QStringList>

// The one list of files the program takes as photos: the pictures Qt (or libheif) decodes and the
// camera RAW formats, whose metadata ExifTool reads and whose thumbnails come from their embedded
// previews. Extensions are compared without regard to letter case.

// Picture extensions, lower case and without the dot ("jpg", "png", ...).
const QStringList& pictureExtensions();
// Camera RAW extensions, lower case and without the dot ("cr2", "cr3", "nef", "dng", ...).
const QStringList& rawExtensions();
// Both lists, pictures first: what the open dialog offers.
QStringList supportedPhotoExtensions();

// The lower-case extension of a file name without the dot; empty when the name has none (a name
// whose only dot is its first character has none).
QString photoExtensionOf(const QString& path);

bool hasSupportedPhotoExtension(const QString& path);
bool isRawFileName(const QString& path);
// JPEG or HEIC: the pictures a camera writes beside a RAW of the same name.
bool isRawTwinPictureName(const QString& path);
// ".xmp" in any letter case.
bool isXmpSidecarName(const QString& path);
