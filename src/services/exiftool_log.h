#pragma once

#include <QLoggingCategory>

// ExifTool sessions: starts, restarts, commands that time out or die.
Q_DECLARE_LOGGING_CATEGORY(exifToolLog)
