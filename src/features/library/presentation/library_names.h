#pragma once

#include <QString>
#include <QStringList>

// Names and messages of the Workflows page that do not depend on the kind of item.
namespace library_names {

// The name between two straight double quotation marks, exactly as stored.
QString quoted(const QString& name);

// base + " 2", " 3", ... : the first that no taken name equals (case ignored) and whose file name
// no taken file name equals (case ignored), so the new item can never land on another's file.
// The base alone is never the result.
QString resolveImportedName(const QString& base, const QStringList& takenNames,
                            const QStringList& takenFileIds);

// The kind's "3 metadata templates imported", with " (2 skipped)" when some were not saved.
QString importMessage(const QString& importedText, int skipped);

// The file name a save dialog suggests for one item: its name made safe, then ".json".
QString suggestedExportFileName(const QString& name);

} // namespace library_names
