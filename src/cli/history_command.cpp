/*
 * Lists the recorded batches, undoes one, and checks for work that was interrupted before a new
 * batch starts. Listing reads the history in the documents folder, while undo and the check go
 * through services taken from the container. Interrupted work comes first: undo without an id
 * settles it before any recorded batch, undo with an id is refused while it exists, and the check
 * stops a new batch unless the user asked to keep it. Results go to standard output, messages and
 * warnings to standard error.
 */
#include "cli/history_command.h"

#include "cli/progress_printer.h"
#include "services/batch_history.h"
#include "services/batch_recovery.h"
#include "services/undo_last_batch_service.h"
#include "state/providers.h"
#include "utils/error_messages.h"
#include "utils/errors.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

QString documentsDir(ServiceContainer& container)
{
    return container.platform().directories->documentsDir();
}

void reportUndoWarnings(Console& console, const AppErrors& warnings)
{
    for (const QString& warning : errorMessages(warnings))
        console.reportLine(warning);
}

} // namespace

QCoro::Task<int> runHistoryCommand(ServiceContainer& container, Console& console, bool json)
{
    const QList<RecordedBatch> batches = batch_history::recordedBatches(documentsDir(container));
    if (json) {
        ordered_json list = ordered_json::array();
        for (const RecordedBatch& batch : batches) {
            // The refusal is worked out from the whole list as well as the batch itself, so pass
            // the full history here, not a filtered one.
            const auto refusal = batch_history::undoRefusal(batches, batch);
            ordered_json row = ordered_json::object();
            row["id"] = batch.id.toStdString();
            row["timestampUtc"] = batch.log.timestampUtc.toStdString();
            row["template"] = batch.log.templateName.toStdString();
            row["convention"] = batch.log.conventionName.toStdString();
            row["photoCount"] = batch.log.operations.size();
            row["undone"] = batch.log.undoneUtc.has_value();
            row["undoable"] = !refusal.has_value();
            // Both branches are wrapped in ordered_json because the conditional needs one common
            // type. "reason" is null exactly when "undoable" is true.
            row["reason"] =
                refusal ? ordered_json(errorMessage(*refusal).toStdString()) : ordered_json(nullptr);
            list.push_back(std::move(row));
        }
        // The replace handler turns invalid UTF-8 into the replacement character; the default
        // handler would throw and lose the whole list.
        console.printLine(QString::fromStdString(list.dump(2, ' ', false, ordered_json::error_handler_t::replace)));
        co_return exitDone;
    }
    // Checked after the JSON branch, so a script reading an empty history gets an empty list, not
    // this sentence.
    if (batches.isEmpty()) {
        console.printLine(QCoreApplication::translate("CommandLine", "No batch recorded."));
        co_return exitDone;
    }
    console.printLine(QCoreApplication::translate("CommandLine", "ID                      DATE (UTC)                PHOTOS  STATE     TEMPLATE / RULE"));
    for (const RecordedBatch& batch : batches) {
        const QString state = batch.log.undoneUtc ? QCoreApplication::translate("CommandLine", "undone") : QCoreApplication::translate("CommandLine", "applied");
        // A time shift or a geotag has no rule: its name alone.
        const QString what = batch.log.conventionName.isEmpty()
                                 ? batch.log.templateName
                                 : batch.log.templateName + QStringLiteral(" / ") + batch.log.conventionName;
        // The widths match the header line: a negative width pads on the right, a positive one on
        // the left. The id takes 22 characters plus two spaces, so the date starts at column 24,
        // counted from 0. A longer value is not cut and pushes the rest of its row along. The
        // names are filled in last, so a "%1" inside a template name stays as it is.
        console.printLine(QStringLiteral("%1  %2  %3  %4  %5")
                              .arg(batch.id, -22)
                              .arg(batch.log.timestampUtc, -24)
                              .arg(batch_history::photoCountOf(batch.log), 6)
                              .arg(state, -8)
                              .arg(what));
    }
    co_return exitDone;
}

// The request is taken by value so that it lives in the coroutine's frame; the container and
// console are references and must outlive the task. Failures are thrown as CommandFailed and reach
// whoever awaits the task.
QCoro::Task<int> runUndoCommand(ServiceContainer& container, Console& console, UndoRequest request)
{
    auto& recovery = container.read(batchRecoveryServiceProvider);
    auto& undo = container.read(undoLastBatchServiceProvider);
    ProgressPrinter printer(console, QCoreApplication::translate("CommandLine", "Undoing"));
    // The callback is itself a coroutine that uses a captured reference, so the lambda object must
    // outlive its calls. Keeping it in a local of this coroutine, next to the printer, ensures
    // that across the awaits below.
    UndoLastBatchService::ProgressCallback onProgress = [&printer](UndoProgress progress) -> QCoro::Task<void> {
        printer.show(progress.current, progress.total, progress.path);
        co_return;
    };

    const std::optional<InterruptedWork> interrupted = recovery.find();
    if (interrupted && !request.batchId) {
        console.reportLine(interrupted->message());
        // The dry run leaves before undoInterrupted is called, and shows each touched file going
        // from its new name back to its original one.
        if (request.dryRun) {
            for (const UndoLogEntry& entry : interrupted->touched) {
                console.printLine(QFileInfo(entry.newPath).fileName() + QStringLiteral(" -> ") +
                                  QFileInfo(entry.originalPath).fileName());
            }
            co_return exitDone;
        }
        const UndoResult result = co_await recovery.undoInterrupted(onProgress);
        printer.finish();
        console.printLine(QCoreApplication::translate("CommandLine", "Restored %n photo(s).", nullptr,
                                                      result.restoredPhotoCount));
        reportUndoWarnings(console, result.warnings);
        co_return result.warnings.isEmpty() ? exitDone : exitDoneWithWarnings;
    }
    // Reached only when a batch id was given, since the branch above returns. Undoing a chosen
    // batch on top of half-finished work is refused.
    if (interrupted) {
        throw CommandFailed(interrupted->message() + QLatin1Char(' ') +
                            QCoreApplication::translate("CommandLine", "Run \"undo\" without --batch to answer it first."));
    }

    const UndoPlan plan = co_await undo.plan(request.batchId);
    if (plan.unavailableReason)
        throw CommandFailed(errorMessage(*plan.unavailableReason));
    if (request.dryRun) {
        for (const UndoPlanEntry& entry : plan.entries) {
            console.printLine(QFileInfo(entry.currentPath).fileName() + QStringLiteral(" -> ") +
                              QFileInfo(entry.restoredPath).fileName());
        }
        co_return exitDone;
    }
    // Undo gets the id from the plan, not from the request, which may hold none. The batch undone
    // is then the one that was planned and is named in the message below.
    const std::optional<QString> batchId = plan.batchId;
    const UndoResult result = co_await undo.undo(onProgress, batchId);
    printer.finish();
    console.printLine(QCoreApplication::translate("CommandLine", "Restored %n photo(s) of batch %1.", nullptr,
                                                  result.restoredPhotoCount)
                          .arg(plan.batchId));
    reportUndoWarnings(console, result.warnings);
    co_return result.warnings.isEmpty() ? exitDone : exitDoneWithWarnings;
}

// A result other than exitDone tells the caller not to go on with the batch. Missing files are
// listed whether or not the work is kept, and keep() is called only when interrupted work was
// found and keeping it was asked for.
int answerInterruptedWork(ServiceContainer& container, Console& console, bool keepInterrupted)
{
    auto& recovery = container.read(batchRecoveryServiceProvider);
    const std::optional<InterruptedWork> interrupted = recovery.find();
    if (!interrupted)
        return exitDone;
    console.reportLine(interrupted->message());
    for (const QString& path : interrupted->missing)
        console.reportLine(QCoreApplication::translate("CommandLine", "Not found at its old or new name: %1").arg(path));
    if (!keepInterrupted) {
        console.reportLine(QCoreApplication::translate("CommandLine", "Run \"undo\" to undo them, or apply again with --keep-interrupted to keep "
                              "them as they are."));
        return exitDoneWithWarnings;
    }
    recovery.keep();
    console.reportLine(QCoreApplication::translate("CommandLine", "Kept as they are; \"history\" lists them as a batch that can be undone."));
    return exitDone;
}
