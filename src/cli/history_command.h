#pragma once

#include "cli/console.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class ServiceContainer;

// `history`: the recorded batches, newest first, as a table or (`--json`) as a JSON list of
// {"id", "timestampUtc", "template", "convention", "photoCount", "undone", "undoable", "reason"}.
QCoro::Task<int> runHistoryCommand(ServiceContainer& container, Console& console, bool json);

struct UndoRequest {
    std::optional<QString> batchId; // none: the interrupted batch or undo, else the newest batch
    bool dryRun = false;
};

// `undo`: takes back an interrupted batch (or finishes an interrupted undo) when there is one,
// else the newest batch not undone yet, or the batch named by id. A dry run prints
// "<current name> -> <restored name>" for each photo and changes nothing.
// Exit code: exitDone, exitDoneWithWarnings when a photo was skipped, CommandFailed when there is
// nothing to undo or the batch is refused.
QCoro::Task<int> runUndoCommand(ServiceContainer& container, Console& console, UndoRequest request);

// The check `apply` makes first: exitDone when nothing was interrupted (or it was kept as asked),
// else the message and exitDoneWithWarnings.
int answerInterruptedWork(ServiceContainer& container, Console& console, bool keepInterrupted);
