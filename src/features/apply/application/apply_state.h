#pragma once

#include <QString>

#include <optional>

// The apply flow of the main screen: whether a flow runs (from the Apply press through the
// confirmation, the batch and its warnings) and the batch's progress.
struct ApplyState {
    bool flowRunning = false;
    bool isApplying = false;
    double progress = 0;                       // 0..1 of the photos handled; 0 before the first
    std::optional<QString> progressFile{};     // the file name of the photo being handled
    int progressCurrent = 0;                   // 1-based position of that photo; 0 before the first
    int progressTotal = 0;                     // photos in the running batch

    struct Changes {
        std::optional<bool> flowRunning{};
        std::optional<bool> isApplying{};
        std::optional<double> progress{};
        std::optional<QString> progressFile{};
        std::optional<int> progressCurrent{};
        std::optional<int> progressTotal{};
        // Empties progressFile, whatever progressFile above says.
        bool clearProgressFile = false;
    };
    ApplyState copyWith(Changes changes) const
    {
        ApplyState next = *this;
        if (changes.flowRunning)
            next.flowRunning = *changes.flowRunning;
        if (changes.isApplying)
            next.isApplying = *changes.isApplying;
        if (changes.progress)
            next.progress = *changes.progress;
        if (changes.progressCurrent)
            next.progressCurrent = *changes.progressCurrent;
        if (changes.progressTotal)
            next.progressTotal = *changes.progressTotal;
        if (changes.clearProgressFile)
            next.progressFile.reset();
        else if (changes.progressFile)
            next.progressFile = std::move(changes.progressFile);
        return next;
    }
    bool operator==(const ApplyState&) const = default;
};
