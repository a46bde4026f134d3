#pragma once

#include "cli/progress_printer.h"
#include "models/photo_item.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>

#include <optional>

class ExifReaderService;

// The photos named on the command line, as the workspace would hold them, and what was wrong
// with the others.
struct CommandLinePhotos {
    QList<PhotoItem> photos;
    QStringList warnings; // one per photo left out, in argument order
};

// The absolute paths of the arguments that name existing files with a supported photo
// extension, each once, in argument order. Every other argument becomes a warning:
// "File not found: " + path or "Not a supported photo (...): " + path.
QStringList usablePhotoPaths(const QStringList& arguments, QStringList* warnings);

// Reads each photo's full metadata and summary as the workspace does (through ExifTool, else the
// EXIF reader). A photo that cannot be read is left out with the warning
// "Failed to read metadata for " + file name + ": " + reason. Shows progress when given.
QCoro::Task<CommandLinePhotos> loadPhotos(ExifReaderService& reader, QStringList arguments,
                                          ProgressPrinter* progress);
