#pragma once

#include <QString>

// Whether a tag name may be passed to ExifTool as "-TAG=value". Tag names are built from template
// field keys, which an imported template can set to anything; only letters, digits, "-" and "_",
// with at most one ":" between group and name, are let through. Anything else ("<", "=", "+",
// white space, a second ":") could make ExifTool copy a local file or another tag into the photo,
// or run a different operation.
bool isValidExifToolTagName(const QString& tag);

// The text of the failure reported for a tag name that is not valid.
QString invalidTagNameMessage();
