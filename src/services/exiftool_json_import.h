#pragma once

#include "services/field_write_plan.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// Per-photo values for many photos in one ExifTool command: a JSON file with one object per photo
// ("SourceFile" naming it), imported with "-j=FILE" while the photos are given as usual.
//
// The import sets each tag the way a "-TAG=value" assignment of the same command would, but reads
// some values its own way, so an entry is made only where the photo gets exactly what a command
// of its own gives: never for a value ExifTool would decode ("base64:..."), an emptying or deleting
// write, a name ExifTool skips on import (SourceFile, Directory, FileName), several items for a tag
// not known to hold a list (the import would join them where assignments keep the last), or a path
// with a backslash (the import files it under a second name that could stand for another photo).

// The photo's entry, or none when its values must go in a command of its own. An entry without
// tags names the photo only (all its values are assignments).
std::optional<QByteArray> exifToolJsonImportEntry(const QString& fileArgument,
                                                  const QList<std::pair<QString, TagOutcome>>& tags);

// The import file made of the entries.
QByteArray exifToolJsonImportDocument(const QList<QByteArray>& entries);

// The options of a command that gives every photo the `shared` assignments, imports `importFile`
// on top of them and overwrites the photos in place; the photos follow. No tag may be both in an
// assignment and in the import. ExifTool tells why it cannot set a tag from an import only when verbose, so the
// command is verbose (on its output, which nobody reads) and quiet about what it got done: its
// error output stays empty unless something went wrong, as for an assignment.
QStringList exifToolJsonImportOptions(const QStringList& shared, const QString& importFile);
