#pragma once

#include "utils/ordered_map.h"

#include <QDateTime>
#include <QStringList>

// The live preview of a rename pattern: four sample photos renamed with it, and the advice
// about the pattern.
namespace rename_rule_preview {

// 1 May 2026, 10:30:22, local time.
QDateTime sampleDate();
// "author", "camera model", "iso", "lensmodel", "datetimeoriginal", in this order.
const TextMap& sampleMetadata();

// Sample file name ("IMG_1000.jpg" ... "IMG_1003.jpg") to its name under the pattern, which is
// used exactly as given (not trimmed).
TextMap sampleRows(const QString& pattern);

// The advice about the pattern, in this order, each when it holds: empty pattern, no sequence
// token, unsafe characters outside the tokens, sample names that are not all different.
QStringList warnings(const QString& pattern);

} // namespace rename_rule_preview
