#pragma once

#include <QString>

// Whether a tag name may be passed to ExifTool as "-TAG=value". Tag names are built from template
// field keys, which an imported template can set to anything. Only letters, digits, "-" and "_",
// with at most one ":" between group and name, are let through, and neither part may begin or end
// with "-": anything else ("<", "=", "+", white space, a second ":", a final "-" that makes "-=")
// could make ExifTool copy a local file or another tag into the photo, or run a different
// operation. Tags that act on the file itself are refused too, in any letter case: the groups
// File, System and All, and the pseudo-tags that rename, move, link or re-date the file or read
// another file (FileName, Directory, SymLink, Geotag, "all", ...).
bool isValidExifToolTagName(const QString& tag);

// The text of the failure reported for a tag name that is not valid.
QString invalidTagNameMessage();
