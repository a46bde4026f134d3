#pragma once

#include <QString>

// The path made absolute (against the current folder) with separators and "." and ".." segments
// resolved; letter case is kept. Photos are known by this form from the moment they are added, so
// that one file has one identity and no path can begin with "-".
QString absoluteCleanPath(const QString& path);

// Whether the path lost bytes when it was turned into text: a file or folder name that is not
// valid UTF-8 decodes with replacement characters, and no file exists under the decoded name.
bool looksLikeUndecodablePath(const QString& path);
