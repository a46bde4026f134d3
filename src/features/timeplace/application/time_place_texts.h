#pragma once

#include "services/geotag_service.h"
#include "services/time_shift_plan.h"

#include <QString>

// How a photo's time or place preview reads, in the window and on the command line.
QString shiftSkipText(ShiftSkip skip);
QString geotagMissText(GeotagMiss miss);
// "48.045000, 11.090000, 545 m".
QString positionText(const GeoPosition& position);
