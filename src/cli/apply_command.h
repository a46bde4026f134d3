#pragma once

#include "cli/console.h"
#include "services/metadata_merge_strategy.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

class ServiceContainer;

// What `apply` was asked to do.
struct ApplyRequest {
    QString templateArgument;                      // a template's name or a template file
    std::optional<QString> ruleArgument;           // none: the default rule of the settings
    std::optional<MetadataMergeStrategy> strategy; // none: the merge strategy of the settings
    bool dryRun = false;
    bool keepInterrupted = false; // keep what an interrupted batch did, and go on
    bool json = false; // a dry run prints one JSON list instead of lines
    QStringList photoArguments;
};

// `apply`: the batch of the main screen's Apply, without a window. Reads the photos, then writes
// the template into each and renames it (progress on standard error), writes the undo log, and
// prints the summary on standard output and the warnings on standard error. A dry run prints
// "<current name> -> <new name>" for each photo and changes nothing.
// An interrupted batch or undo is answered first: without keepInterrupted `apply` says so and
// ends with exitDoneWithWarnings, changing nothing.
// Exit code: exitDone, exitDoneWithWarnings when any photo gave a warning; CommandFailed when
// the template or rule is unknown or no photo can be used.
QCoro::Task<int> runApplyCommand(ServiceContainer& container, Console& console, ApplyRequest request);
