/*
 * Runs the commands that correct capture times and write positions. Both filter the photo
 * arguments, have the service work out a preview, print a line for each of its rows, and hand that
 * same preview back to the service to apply. A dry run stops after the preview lines. The number
 * of photos left out travels from usablePhotos to finish, which weighs it with the batch's
 * warnings to choose the exit code.
 */
#include "cli/time_place_commands.h"

#include "cli/history_command.h"
#include "cli/photo_arguments.h"
#include "cli/progress_printer.h"
#include "features/timeplace/application/time_place_texts.h"
#include "services/time_shift_service.h"
#include "state/providers.h"
#include "utils/error_messages.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString nameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

// The photos named on the command line; none usable ends the command.
QStringList usablePhotos(Console& console, const QStringList& arguments, int& leftOut)
{
    QStringList warnings;
    const QStringList paths = usablePhotoPaths(arguments, &warnings);
    for (const QString& warning : warnings)
        console.reportLine(warning);
    // One warning stands for one argument left out; a repeated photo gives no warning and so does
    // not count.
    leftOut = int(warnings.size());
    if (paths.isEmpty())
        throw CommandFailed(QCoreApplication::translate("CommandLine", "No usable photo given."));
    return paths;
}

// The callback type wants a task, but drawing progress has nothing to wait for: this one is
// complete as soon as it is made.
QCoro::Task<void> finishedAtOnce()
{
    co_return;
}

// The callback holds the printer by reference, so the printer must outlive it. Both commands
// declare the printer first and keep it until apply has ended.
TagChangeBatch::ProgressCallback progressTo(ProgressPrinter& printer)
{
    return [&printer](TagChangeProgress progress) {
        printer.show(progress.current, progress.total, progress.path);
        return finishedAtOnce();
    };
}

// Full success needs no warnings from the batch and nothing left out before it; either one alone
// gives exitDoneWithWarnings.
int finish(Console& console, const TagChangeResult& result, int leftOut)
{
    for (const QString& warning : errorMessages(result.warnings))
        console.reportLine(warning);
    console.printLine(QCoreApplication::translate("CommandLine", "Changed %1 photo(s); batch %2 (undo with \"undo\").").arg(result.changedCount).arg(result.batchId));
    return result.warnings.isEmpty() && leftOut == 0 ? exitDone : exitDoneWithWarnings;
}

} // namespace

QCoro::Task<int> runShiftCommand(ServiceContainer& container, Console& console, QStringList photoArguments,
                                 TimeShiftRequest request, bool dryRun)
{
    int leftOut = 0;
    const QStringList paths = usablePhotos(console, photoArguments, leftOut);
    // A reference names a photo the way the photos are named: made absolute the same way.
    for (TimeReference& reference : request.references) {
        // The warning is dropped because the exception below names the reference itself.
        QStringList ignored;
        const QStringList found = usablePhotoPaths({reference.path}, &ignored);
        if (found.isEmpty())
            throw CommandFailed(QCoreApplication::translate("CommandLine", "The reference photo %1 is not a usable photo.").arg(reference.path));
        // Written back into the request, so the comparison with paths and the later preview and
        // apply all see the absolute form. A relative path would not match an entry of paths.
        reference.path = found.constFirst();
        if (!paths.contains(reference.path))
            throw CommandFailed(QCoreApplication::translate("CommandLine", "The reference photo %1 is not among the photos.").arg(reference.path));
    }
    // Done after the arguments have been checked and before the preview is made. A dry run changes
    // nothing and skips it; any answer but exitDone ends the command with that code.
    if (!dryRun) {
        const int answered = answerInterruptedWork(container, console, false);
        if (answered != exitDone)
            co_return answered;
    }
    auto& service = container.read(timeShiftServiceProvider);
    const QList<PhotoShift> plan = co_await service.preview(paths, request);
    int toChange = 0;
    for (const PhotoShift& photo : plan) {
        QString line = nameOf(photo.path) + QStringLiteral(": ");
        if (photo.skip == ShiftSkip::none) {
            ++toChange;
            // Either side can be empty, and the placeholder then keeps the line readable, as in
            // "a.jpg: (no date taken) -> 2024:06:01 10:05:00".
            line += (photo.takenNow.isEmpty() ? QCoreApplication::translate("CommandLine", "(no date taken)") : photo.takenNow) + QStringLiteral(" -> ") +
                    (photo.takenAfter.isEmpty() ? QCoreApplication::translate("CommandLine", "(no date taken)") : photo.takenAfter);
            if (photo.zoneUnknown)
                line += QCoreApplication::translate("CommandLine", " (its zone is unknown: clock kept)");
        } else {
            line += shiftSkipText(photo.skip);
        }
        console.printLine(line);
    }
    if (dryRun)
        co_return exitDone;
    // Ends here when every row was skipped, so that no batch is started for nothing.
    if (toChange == 0) {
        console.reportLine(QCoreApplication::translate("CommandLine", "No photo to change."));
        co_return exitDoneWithWarnings;
    }
    ProgressPrinter printer(console, QCoreApplication::translate("CommandLine", "Shifting"));
    // Named before co_await: g++ 12 mishandles temporaries inside co_await expressions.
    const TagChangeBatch::ProgressCallback onProgress = progressTo(printer);
    // The plan goes in whole, skipped rows included, and is the one whose lines were just printed.
    const TagChangeResult result = co_await service.apply(plan, request, onProgress);
    // Must come before the closing messages, which would otherwise continue on the bar's line.
    printer.finish();
    co_return finish(console, result, leftOut);
}

QCoro::Task<int> runGeotagCommand(ServiceContainer& container, Console& console, QStringList photoArguments,
                                  GeotagRequest request, bool dryRun)
{
    int leftOut = 0;
    const QStringList paths = usablePhotos(console, photoArguments, leftOut);
    if (!dryRun) {
        const int answered = answerInterruptedWork(container, console, false);
        if (answered != exitDone)
            co_return answered;
    }
    auto& service = container.read(geotagServiceProvider);
    const QList<PhotoGeotag> preview = co_await service.preview(paths, request);
    int found = 0;
    for (const PhotoGeotag& row : preview) {
        QString line = nameOf(row.path) + QStringLiteral(": ");
        if (row.position) {
            ++found;
            line += positionText(*row.position);
        } else {
            line += geotagMissText(row.miss);
            // The detail is added for a failure alone; for other misses the text of the reason
            // stands by itself.
            if (!row.detail.isEmpty() && row.miss == GeotagMiss::failed)
                line += QStringLiteral(" (") + row.detail + QLatin1Char(')');
        }
        // Shown for hits and misses alike, so a photo without a position still tells which time it
        // was looked up with.
        if (!row.geotime.isEmpty())
            line += QCoreApplication::translate("CommandLine", " [taken %1]").arg(row.geotime);
        console.printLine(line);
    }
    if (dryRun)
        co_return exitDone;
    if (found == 0) {
        console.reportLine(QCoreApplication::translate("CommandLine", "No photo has a position on the track."));
        co_return exitDoneWithWarnings;
    }
    ProgressPrinter printer(console, QCoreApplication::translate("CommandLine", "Geotagging"));
    const TagChangeBatch::ProgressCallback onProgress = progressTo(printer);
    const TagChangeResult result = co_await service.apply(preview, request, onProgress);
    printer.finish();
    // Rows without a position count as left out too: with 1 argument dropped, 10 rows and 7
    // positions found, 1 + 10 - 7 = 4 photos are left out and the exit code is
    // exitDoneWithWarnings.
    co_return finish(console, result, leftOut + int(preview.size()) - found);
}
