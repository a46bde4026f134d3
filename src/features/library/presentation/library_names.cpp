#include "library_names.h"

#include "services/library_storage.h"

#include <QSet>

namespace library_names {

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString resolveImportedName(const QString& base, const QStringList& takenNames,
                            const QStringList& takenFileIds)
{
    QSet<QString> names;
    for (const QString& name : takenNames)
        names.insert(name.toLower());
    QSet<QString> files;
    for (const QString& id : takenFileIds)
        files.insert(id.toLower());
    for (qint64 n = 2;; ++n) {
        const QString candidate = base + QLatin1Char(' ') + QString::number(n);
        if (!names.contains(candidate.toLower()) &&
            !files.contains(LibraryStorage::sanitizeFileName(candidate).toLower()))
            return candidate;
    }
}

QString importMessage(int saved, int total, const QString& plural)
{
    QString message = QString::number(saved) + QLatin1Char(' ') + plural + QStringLiteral(" imported");
    if (saved < total)
        message += QStringLiteral(" (") + QString::number(total - saved) + QStringLiteral(" skipped)");
    return message;
}

QString suggestedExportFileName(const QString& name)
{
    return LibraryStorage::sanitizeFileName(name) + QStringLiteral(".json");
}

} // namespace library_names
