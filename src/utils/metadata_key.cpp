/*
 * Cuts a key after its last colon or, without one, after its first space, copying nothing.
 */
#include "utils/metadata_key.h"

QStringView tagNameOf(const QString& key)
{
    const qsizetype colon = key.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0)
        return QStringView(key).mid(colon + 1);
    const qsizetype space = key.indexOf(QLatin1Char(' '));
    return space >= 0 ? QStringView(key).mid(space + 1) : QStringView(key);
}
