/*
 * Finds per-user folders through Qt: data and documents once at construction, pictures afresh on
 * each call.
 */
#include "platform/directories.h"

#include "utils/errors.h"

#include <QCoreApplication>
#include <QStandardPaths>

SystemDirectories::SystemDirectories()
    : applicationSupport_(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)),
      documents_(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
{
    // writableLocation() returns an empty string when it cannot determine a folder; throwing here
    // keeps callers from building paths on one.
    if (applicationSupport_.isEmpty() || documents_.isEmpty())
        throw PlatformError(QStringLiteral("The system reports no per-user data or documents folder"));
}

QString SystemDirectories::picturesDir() const
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

QString SystemDirectories::executableDir() const
{
    return QCoreApplication::applicationDirPath();
}
