#pragma once

#include "cli/console.h"
#include "services/geotag_service.h"
#include "services/time_shift_plan.h"

#include <QCoro/QCoroTask>
#include <QStringList>

class ServiceContainer;

// `shift`: corrects the capture times of the photos (by an amount, or per camera from a reference
// photo and its real time), optionally setting their zone. `geotag`: writes positions from track
// logs. Both print each photo's preview line ("a.jpg: 2024:06:01 10:00:00 -> 2024:06:01 10:05:00",
// "b.jpg: 48.045000, 11.090000, 545 m" or the reason there is none); without a dry run they then
// run the change as a batch of the history (undone by `undo`).
// Exit code: exitDone, exitDoneWithWarnings when a photo was left out or gave a warning.
QCoro::Task<int> runShiftCommand(ServiceContainer& container, Console& console, QStringList photoArguments,
                                 TimeShiftRequest request, bool dryRun);
QCoro::Task<int> runGeotagCommand(ServiceContainer& container, Console& console, QStringList photoArguments,
                                  GeotagRequest request, bool dryRun);
