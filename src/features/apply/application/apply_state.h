#pragma once

#include <QString>

#include <optional>

// The apply flow of the main screen: whether a flow runs (from the Apply or Undo press through the
// confirmation, the work and its warnings), the work's progress, and whether the last batch can
// be undone.
struct ApplyState {
    bool flowRunning = false;
    bool isApplying = false;
    double progress = 0;                       // 0..1 of the photos handled; 0 before the first
    std::optional<QString> progressFile{};     // the file name of the photo being handled
    int progressCurrent = 0;                   // 1-based position of that photo; 0 before the first
    int progressTotal = 0;                     // photos in the running batch
    bool cancelRequested = false;              // Cancel was pressed; the batch stops after this photo
    bool isUndoing = false;                    // the running work is the undo of the last batch
    bool undoAvailable = false;                // the last batch's log can still be undone
    std::optional<QString> lastOutcome{};      // the summary of the last batch or undo, kept in sight

    struct Changes {
        std::optional<bool> flowRunning{};
        std::optional<bool> isApplying{};
        std::optional<double> progress{};
        std::optional<QString> progressFile{};
        std::optional<int> progressCurrent{};
        std::optional<int> progressTotal{};
        std::optional<bool> cancelRequested{};
        std::optional<bool> isUndoing{};
        std::optional<bool> undoAvailable{};
        std::optional<QString> lastOutcome{};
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
        if (changes.cancelRequested)
            next.cancelRequested = *changes.cancelRequested;
        if (changes.isUndoing)
            next.isUndoing = *changes.isUndoing;
        if (changes.undoAvailable)
            next.undoAvailable = *changes.undoAvailable;
        if (changes.lastOutcome)
            next.lastOutcome = std::move(changes.lastOutcome);
        if (changes.clearProgressFile)
            next.progressFile.reset();
        else if (changes.progressFile)
            next.progressFile = std::move(changes.progressFile);
        return next;
    }
    bool operator==(const ApplyState&) const = default;
};
