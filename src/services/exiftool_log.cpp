#include "services/exiftool_log.h"

// Debug messages (each session start, each command sent around a session) only on request.
Q_LOGGING_CATEGORY(exifToolLog, "quillmar.exiftool", QtInfoMsg)
