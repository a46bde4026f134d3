/*
 * Runs one batch from the command line, in an order that fails early: interrupted work, settings,
 * template, rule and only then the photos. Values of the request win over the stored settings,
 * which fill in what the request leaves out. A dry run takes the same path up to the batch itself
 * and branches off to print a report. Problems with single photos become warnings and change the
 * exit code, while a failure of the whole command leaves as CommandFailed for the caller to
 * report.
 */
#include "cli/apply_command.h"

#include "cli/history_command.h"
#include "cli/dry_run_report.h"
#include "cli/library_item_lookup.h"
#include "cli/photo_arguments.h"
#include "cli/progress_printer.h"
#include "features/settings/application/app_settings_controller.h"
#include "services/batch_apply_service.h"
#include "services/batch_naming.h"
#include "services/code_replacement_storage.h"
#include "services/exif_reader_service.h"
#include "services/rename_convention_storage_service.h"
#include "services/template_storage_service.h"
#include "services/undo_log.h"
#include "state/providers.h"
#include "utils/error_messages.h"
#include "utils/errors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

namespace {

// The settings as stored; their defaults when the store cannot be read.
QCoro::Task<AppSettingsState> loadedSettings(ServiceContainer& container, Console& console)
{
    // The controller is shared through the container, so settings that are already loaded are used
    // without reading the store again.
    auto& settings = container.read(appSettingsControllerProvider);
    if (settings.state().isLoaded)
        co_return settings.state();
    std::optional<QString> failure;
    try {
        co_await settings.load();
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    // A failed load is reported but does not end the command: the state the controller holds at
    // that point is returned.
    if (failure)
        console.reportLine(
            QCoreApplication::translate("CommandLine", "Failed to load settings, using the defaults: %1")
                .arg(*failure));
    co_return settings.state();
}

QCoro::Task<RenameConvention> chosenConvention(ServiceContainer& container,
                                               std::optional<QString> ruleArgument,
                                               std::optional<QString> defaultId)
{
    auto& storage = container.read(renameConventionStorageServiceProvider);
    // A rule named in the request is looked up alone. An exception from that lookup reaches the
    // caller, so a mistyped --rule never falls back silently to the default rule.
    if (ruleArgument)
        co_return co_await findConvention(storage, *ruleArgument);
    std::optional<RenameConvention> fallback;
    if (defaultId) {
        try {
            fallback = co_await conventionWithId(storage, *defaultId);
        } catch (...) {
            // An unreadable library is reported below as a missing rule.
        }
    }
    // Three cases end here: no default id is set, the id matches no rule, or the lookup threw.
    if (!fallback)
        throw CommandFailed(QCoreApplication::translate(
            "CommandLine",
            "No rename rule given and no default rename rule set in Settings: add --rule NAME_OR_FILE."));
    co_return *fallback;
}

void reportBatchWarnings(Console& console, const AppErrors& warnings)
{
    if (warnings.isEmpty())
        return;
    console.reportLine(
        QCoreApplication::translate("CommandLine", "Completed with %n warning(s).", nullptr, int(warnings.size())));
    for (const QString& warning : errorMessages(warnings))
        console.reportLine(warning);
}

} // namespace

QCoro::Task<int> runApplyCommand(ServiceContainer& container, Console& console, ApplyRequest request)
{
    // Before anything else: the photos named may be the very ones the interrupted batch renamed.
    if (!request.dryRun) {
        // Any answer but exitDone ends the command with that code, before settings, template or
        // photos are read. A dry run skips the question because it changes no photo.
        if (const int answered = answerInterruptedWork(container, console, request.keepInterrupted);
            answered != exitDone)
            co_return answered;
    }

    // Always read: the history limits are settings too.
    const std::optional<AppSettingsState> settings = co_await loadedSettings(container, console);

    // (Arguments bound to names before each co_await: g++ 12 destroys temporaries inside a
    // co_await expression twice.)
    auto& templates = container.read(templateStorageServiceProvider);
    // Template and rule are resolved before the photos are read, so an unknown name ends the
    // command without waiting for the metadata of a long list.
    const MetadataTemplate metadataTemplate = co_await findTemplate(templates, request.templateArgument);
    const std::optional<QString> defaultConventionId =
        settings ? settings->defaultConventionId : std::nullopt;
    const RenameConvention convention =
        co_await chosenConvention(container, request.ruleArgument, defaultConventionId);
    const MetadataMergeStrategy strategy =
        request.strategy.value_or(settings ? settings->mergeStrategy : MetadataMergeStrategy::mergeOverwrite);

    ProgressPrinter reading(console, QCoreApplication::translate("CommandLine", "Reading"));
    auto& reader = container.read(exifReaderServiceProvider);
    const CommandLinePhotos loaded = co_await loadPhotos(reader, request.photoArguments, &reading);
    for (const QString& warning : loaded.warnings)
        console.reportLine(warning);
    // Warnings alone do not stop the run. With three photos named and one rejected, the other two
    // go on; only an empty list fails.
    if (loaded.photos.isEmpty())
        throw CommandFailed(
            QCoreApplication::translate("CommandLine", "Nothing to do: none of the photos can be used."));

    auto& batch = container.read(batchApplyServiceProvider);
    // Both values are set on the container's service and must be in place before apply() starts.
    batch.setHistoryLimits(settings->historyLimits());
    batch.setKeywordLevels(settings->everyKeywordLevel ? KeywordLevels::every : KeywordLevels::leaf);
    if (request.dryRun) {
        // The names the batch would give now, "_1" suffixes for taken names included, and the
        // values each photo would receive.
        const CodeReplacements codes = loadCodeReplacements(container.platform().directories->documentsDir());
        const RawHandling rawHandling = settings ? settings->rawHandling : RawHandling{};
        const bool valueWarnings = printDryRun(console, loaded.photos, metadataTemplate, convention.pattern, strategy,
                                               codes, QDateTime::currentDateTime(), request.json, rawHandling);
        // Warnings from loading count as much as those about values, so a script sees
        // exitDoneWithWarnings even when the report itself raised none.
        co_return loaded.warnings.isEmpty() && !valueWarnings ? exitDone : exitDoneWithWarnings;
    }

    ProgressPrinter applying(console, QCoreApplication::translate("CommandLine", "Applying"));
    // Bound before the co_await: g++ 12 destroys a temporary lambda inside it twice.
    BatchApplyService::ProgressCallback onProgress =
        [&applying](BatchApplyProgress progress) -> QCoro::Task<void> {
        // The callback refers to the printer by reference. That holds because the printer lives in
        // this coroutine's frame until after the batch has been awaited.
        applying.show(progress.current, progress.total, progress.path);
        co_return;
    };
    BatchApplyResult result;
    std::optional<QString> batchFailure;
    try {
        result = co_await batch.apply(loaded.photos, metadataTemplate, convention, strategy, onProgress);
    } catch (...) {
        // Kept instead of thrown at once, so that finish() closes the progress output on the
        // failing path too, before the error is reported.
        batchFailure = errorText(std::current_exception());
    }
    applying.finish();
    if (batchFailure)
        throw CommandFailed(
            QCoreApplication::translate("CommandLine", "The batch stopped: %1").arg(*batchFailure));

    console.printLine(QCoreApplication::translate("CommandLine", "Processed %n photo(s): %1 metadata write(s), %2 rename(s).",
                                                  nullptr, result.processedCount)
                          .arg(result.metadataWrittenCount)
                          .arg(result.renamedCount));
    // The log's path is printed only if the batch did not warn that writing it failed; otherwise
    // the line would send the user to a log without this batch.
    const bool logWritten =
        std::none_of(result.warnings.cbegin(), result.warnings.cend(), [](const AppError& warning) {
            return warning.code == ErrorCode::undoLogNotWritten;
        });
    if (logWritten) {
        try {
            console.printLine(QCoreApplication::translate("CommandLine", "Undo log: %1")
                                  .arg(undoLogFilePath(container.platform().directories->documentsDir())));
        } catch (...) {
            // The batch wrote the log there a moment ago; not naming the place loses nothing.
        }
    }
    reportBatchWarnings(console, result.warnings);
    // Wider than the count printed above, which covers the batch alone: one photo rejected while
    // loading and a batch without warnings still give exitDoneWithWarnings.
    const bool anyWarning = !loaded.warnings.isEmpty() || !result.warnings.isEmpty();
    co_return anyWarning ? exitDoneWithWarnings : exitDone;
}
