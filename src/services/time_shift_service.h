#pragma once

#include "platform/directories.h"
#include "services/tag_change_batch.h"
#include "services/time_shift_plan.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class ExifToolService;

// Shifts the capture times of photos: the preview reads each photo's dates, zones and camera and
// says what each would become; the shift is a journaled batch of its own that undo takes back.
class TimeShiftService {
public:
    TimeShiftService(ExifToolService& exifTool, std::shared_ptr<Directories> directories,
                     TagChangeBatch::Clock clock = std::chrono::system_clock::now);

    // Fails with a StateError (a reference that does not fit, ExifTool unreadable).
    QCoro::Task<QList<PhotoShift>> preview(QStringList paths, TimeShiftRequest request);
    // Writes the previewed shifts; photos the preview leaves alone stay out of the batch.
    QCoro::Task<TagChangeResult> apply(QList<PhotoShift> plan, TimeShiftRequest request,
                                       TagChangeBatch::ProgressCallback onProgress = {});

    // How the History names such a batch: "Time shift +0:05:00", "Time shift by reference photos".
    static QString batchLabel(const TimeShiftRequest& request);

private:
    ExifToolService& exifTool_;
    TagChangeBatch batch_;
};
