/*
 * Makes the names and texts that library import, export and question dialogs show, as plain
 * functions that keep no state between calls.
 */
#include "library_names.h"

#include "services/library_storage.h"

#include <QCoreApplication>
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
    // With base "Trip" and "trip 2" already taken as a name, n = 2 fails and "Trip 3" is returned,
    // provided its file name is free too.
    for (qint64 n = 2;; ++n) {
        const QString candidate = base + QLatin1Char(' ') + QString::number(n);
        if (!names.contains(candidate.toLower()) &&
            !files.contains(LibraryStorage::sanitizeFileName(candidate).toLower()))
            return candidate;
    }
}

QString importMessage(const QString& importedText, int skipped)
{
    if (skipped <= 0)
        return importedText;
    // translate fills %n from skipped before arg replaces %1, so a "%n" inside the imported text
    // stays as it is.
    return QCoreApplication::translate("LibraryKind", "%1 (%n skipped)", "", skipped).arg(importedText);
}

QString suggestedExportFileName(const QString& name)
{
    return LibraryStorage::sanitizeFileName(name) + QStringLiteral(".json");
}

} // namespace library_names
