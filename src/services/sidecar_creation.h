#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class ExifToolCommandRunner;

// Makes the XMP sidecar of a RAW from the RAW's own metadata (ExifTool translates it to XMP), so
// that the sidecar starts complete. Never replaces a file at sidecarPath. The reason when it
// could not be made. Runs in the caller's ExifTool session.
QCoro::Task<std::optional<QString>> createSidecarFromRaw(ExifToolCommandRunner& exifTool, QString rawPath,
                                                         QString sidecarPath);
