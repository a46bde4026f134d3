#pragma once

#include "services/geotag_service.h"
#include "services/time_shift_plan.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The time and place tools of the main screen: the preview of a time shift or a geotag for the
// selected photos, whether one is being computed or written, and what the last one did.
struct TimePlaceState {
    bool busy = false;                       // a preview is read or a batch is written
    QList<PhotoShift> shiftPreview;          // for the request below; empty before the first
    std::optional<TimeShiftRequest> shiftRequest;
    QList<PhotoGeotag> geotagPreview;
    QStringList trackFiles;                  // the track logs chosen in the file dialog
    std::optional<QString> error;            // why the last preview or batch could not run
    std::optional<QString> outcome;          // "Shifted the times of 3 photo(s)."
    int progressCurrent = 0;
    int progressTotal = 0;

    struct Changes {
        std::optional<bool> busy{};
        std::optional<QList<PhotoShift>> shiftPreview{};
        std::optional<TimeShiftRequest> shiftRequest{};
        std::optional<QList<PhotoGeotag>> geotagPreview{};
        std::optional<QStringList> trackFiles{};
        std::optional<QString> error{};
        bool clearError = false;
        std::optional<QString> outcome{};
        bool clearOutcome = false;
        std::optional<int> progressCurrent{};
        std::optional<int> progressTotal{};
    };
    TimePlaceState copyWith(Changes changes) const
    {
        TimePlaceState next = *this;
        if (changes.busy)
            next.busy = *changes.busy;
        if (changes.shiftPreview)
            next.shiftPreview = std::move(*changes.shiftPreview);
        if (changes.shiftRequest)
            next.shiftRequest = std::move(changes.shiftRequest);
        if (changes.geotagPreview)
            next.geotagPreview = std::move(*changes.geotagPreview);
        if (changes.trackFiles)
            next.trackFiles = std::move(*changes.trackFiles);
        if (changes.clearError)
            next.error.reset();
        else if (changes.error)
            next.error = std::move(changes.error);
        if (changes.clearOutcome)
            next.outcome.reset();
        else if (changes.outcome)
            next.outcome = std::move(changes.outcome);
        if (changes.progressCurrent)
            next.progressCurrent = *changes.progressCurrent;
        if (changes.progressTotal)
            next.progressTotal = *changes.progressTotal;
        return next;
    }
};
