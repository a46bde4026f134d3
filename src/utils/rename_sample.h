#pragma once

#include "utils/ordered_map.h"

#include <QDateTime>
#include <QString>

// The made-up photo that shows what a rename pattern does before any real photo is at hand: the
// library's rule cards and the main screen's rule selector name it.
namespace rename_sample {

// "author", "camera model", "iso", "lensmodel" and "datetimeoriginal", in this order.
const TextMap& metadata();

// The sample photo's name under the pattern: "IMG_0001.jpg" in a folder "Lisbon", taken 18 April
// 2026 at 07:42:05 and renamed 1 May 2026 at 10:30:00 local time, number 1 of its batch, titled
// "Sample".
QString exampleName(const QString& pattern);

}  // namespace rename_sample
