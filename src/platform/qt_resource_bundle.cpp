/*
 * Serves files from Qt's resource system; a key is the resource path without ":/", so load() takes
 * what manifest() lists.
 */
#include "platform/resource_bundle.h"

#include "utils/errors.h"

#include <QDirIterator>
#include <QFile>

QStringList QtResourceBundle::manifest() const
{
    QStringList keys;
    QDirIterator it(QStringLiteral(":/assets"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        keys << it.next().mid(2); // drop ":/"
    // QDirIterator guarantees no order, so sorting keeps the list stable.
    keys.sort();
    return keys;
}

QByteArray QtResourceBundle::load(const QString& key) const
{
    QFile file(QStringLiteral(":/") + key);
    if (!file.open(QIODevice::ReadOnly))
        throw PlatformError(QStringLiteral("Resource not found: ") + key);
    return file.readAll();
}
