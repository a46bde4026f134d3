#include "utils/file_paths.h"

#include <QDir>
#include <QFileInfo>

QString absoluteCleanPath(const QString& path)
{
    if (path.isEmpty())
        return path;
    const QString slashed = QDir::fromNativeSeparators(path);
    // No file has a name with a NUL in it, and QFileInfo would warn about one: text work only.
    if (slashed.contains(QChar(0)))
        return QDir::cleanPath(QDir::isAbsolutePath(slashed) ? slashed
                                                             : QDir::currentPath() + u'/' + slashed);
    // An absolute path needs no look at the current folder (a shoot of thousands comes so).
    if (QDir::isAbsolutePath(slashed))
        return QDir::cleanPath(slashed);
    return QDir::cleanPath(QFileInfo(slashed).absoluteFilePath());
}

bool looksLikeUndecodablePath(const QString& path)
{
    return path.contains(QChar(QChar::ReplacementCharacter)) && !QFileInfo::exists(path);
}
