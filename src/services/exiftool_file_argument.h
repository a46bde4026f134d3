#pragma once

#include <QString>

// A photo's path as an ExifTool argument: absolute and clean, so that it begins with "/" (or a
// drive or "\\" on Windows) and ExifTool can never read it as an option such as "-delete_original"
// or, in an argument file, as a comment. Also independent of the folder ExifTool runs in.
QString exifToolFileArgument(const QString& path);
