#pragma once

#include "features/timeplace/application/time_place_state.h"
#include "services/tag_change_batch.h"
#include "state/state_holder.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QStringList>

class ApplyController;
class BatchHistoryController;
class FileDialogs;
class GeotagService;
class PhotoBrowserController;
class TimeShiftService;

Q_DECLARE_LOGGING_CATEGORY(lcTimePlace)

// Shifts the capture times of the selected photos and geotags them from track logs: a preview
// first, then a batch of its own that the History lists and undo takes back. After a batch the
// workspace reads the changed photos again and the History and Undo learn of it.
class TimePlaceController : public StateHolder<TimePlaceState> {
public:
    TimePlaceController(TimeShiftService& shifts, GeotagService& geotags, PhotoBrowserController& photos,
                        BatchHistoryController& history, ApplyController& apply, FileDialogs& fileDialogs,
                        QObject* parent = nullptr);

    // The selected photos' paths, in workspace order.
    QStringList selectedPaths() const;

    QCoro::Task<void> previewShift(TimeShiftRequest request);
    // Writes the last preview's shifts (its request); nothing without one.
    QCoro::Task<void> applyShift();

    // The file dialog for track logs: the only way a track file reaches the program's window.
    QCoro::Task<void> chooseTracks();
    QCoro::Task<void> previewGeotag(GeotagRequest request);
    QCoro::Task<void> applyGeotag(GeotagRequest request);

    void clearOutcome();

private:
    QCoro::Task<void> afterBatch(TagChangeResult result, QString outcome);
    TagChangeBatch::ProgressCallback progressReporter();

    TimeShiftService& shifts_;
    GeotagService& geotags_;
    PhotoBrowserController& photos_;
    BatchHistoryController& history_;
    ApplyController& apply_;
    FileDialogs& fileDialogs_;
};
