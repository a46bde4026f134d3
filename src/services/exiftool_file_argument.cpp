/*
 * Makes a path absolute and clean, then gives it native separators.
 */
#include "services/exiftool_file_argument.h"

#include "utils/file_paths.h"

#include <QDir>

QString exifToolFileArgument(const QString& path)
{
    return QDir::toNativeSeparators(absoluteCleanPath(path));
}
