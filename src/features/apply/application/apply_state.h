#pragma once

#include <QString>

#include <optional>

// Where the apply flow of the main screen is. One flow at a time, from the Apply or Undo press
// through the confirmation, the work and its warnings.
enum class ApplyPhase {
    idle,       // no flow
    confirming, // Apply or Undo pressed: the plan is made and the confirmation is open
    applying,   // the batch runs
    cancelling, // Cancel pressed: the batch stops once the photo in hand is done
    undoing,    // the undo runs
    finishing,  // the work is over: the summary is out, its warnings are recorded and shown
};

// What moves the flow from one phase to the next.
enum class ApplyEvent {
    start,          // Apply or Undo pressed (or its shortcut)
    declined,       // the confirmation was declined, or there is nothing to confirm
    applyConfirmed, // the batch starts
    undoConfirmed,  // the undo starts
    cancelPressed,  // Cancel or Esc during the batch
    workEnded,      // the last photo is done, or the work failed as a whole
    ended,          // the flow is over (also after a failure the flow did not handle)
};

// The phase `event` leads to from `phase`; none when the event means nothing there (a second
// Apply while a flow runs, Cancel during an undo, ...), which leaves the flow as it is.
std::optional<ApplyPhase> applyTransition(ApplyPhase phase, ApplyEvent event);

// The apply flow's phase, the work's progress, and whether the last batch can be undone.
struct ApplyState {
    ApplyPhase phase = ApplyPhase::idle;
    double progress = 0;                       // 0..1 of the photos handled; 0 before the first
    std::optional<QString> progressFile{};     // the file name of the photo being handled
    int progressCurrent = 0;                   // 1-based position of that photo; 0 before the first
    int progressTotal = 0;                     // photos in the running batch
    bool undoAvailable = false;                // the last batch's log can still be undone
    std::optional<QString> lastOutcome{};      // the summary of the last batch or undo, kept in sight

    bool flowRunning() const { return phase != ApplyPhase::idle; }
    // A batch or an undo is at work on the photos.
    bool isApplying() const
    {
        return phase == ApplyPhase::applying || phase == ApplyPhase::cancelling || phase == ApplyPhase::undoing;
    }
    bool cancelRequested() const { return phase == ApplyPhase::cancelling; }
    bool isUndoing() const { return phase == ApplyPhase::undoing; }

    struct Changes {
        std::optional<ApplyPhase> phase{};
        std::optional<double> progress{};
        std::optional<QString> progressFile{};
        std::optional<int> progressCurrent{};
        std::optional<int> progressTotal{};
        std::optional<bool> undoAvailable{};
        std::optional<QString> lastOutcome{};
        // Empties progressFile, whatever progressFile above says.
        bool clearProgressFile = false;
    };
    ApplyState copyWith(Changes changes) const
    {
        ApplyState next = *this;
        if (changes.phase)
            next.phase = *changes.phase;
        if (changes.progress)
            next.progress = *changes.progress;
        if (changes.progressCurrent)
            next.progressCurrent = *changes.progressCurrent;
        if (changes.progressTotal)
            next.progressTotal = *changes.progressTotal;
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
