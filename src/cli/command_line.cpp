/*
 * Turns the program's arguments into one command and its exit code. Parsing has two stages: the
 * outer parser handles the program's own options and finds the command, then that command's
 * function parses the rest with a parser of its own. Each function checks its input completely and
 * fills a request before it starts the work, so a usage error leaves the photos untouched. The
 * work is a coroutine, which runToEnd drives to its end while turning exceptions into a message
 * and a failing exit code.
 */
#include "cli/command_line.h"

#include "cli/apply_command.h"
#include "cli/history_command.h"
#include "cli/read_command.h"
#include "cli/time_place_commands.h"
#include "utils/errors.h"
#include "utils/token_table.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <QCoro/QCoroTask>

namespace {

// These names are typed by the user and compared exactly, so they are not translated. The same
// constants serve the dispatch, the help texts and the usage hints.
const QString readCommand = QStringLiteral("read");
const QString applyCommand = QStringLiteral("apply");
const QString historyCommand = QStringLiteral("history");
const QString undoCommand = QStringLiteral("undo");
const QString shiftCommand = QStringLiteral("shift");
const QString geotagCommand = QStringLiteral("geotag");

// The commands in brief, after the program's own options.
QString commandsHelp()
{
    // Written by hand: nothing ties this text to the options the commands register below, so a
    // change to a command's options needs a look here too. It is one translatable string, so any
    // edit also makes its existing translations stop matching.
    return QCoreApplication::translate(
        "CommandLine", "\nCommands:\n"
                       "  read PHOTO...        Print each photo's full metadata as JSON.\n"
                       "  apply --template NAME_OR_FILE [--rule NAME_OR_FILE] [--mode merge|replace]\n"
                       "        [--dry-run [--json]] PHOTO...\n"
                       "                       Write a metadata template into the photos and rename them.\n"
                       "  history [--json]     List the recorded batches, newest first.\n"
                       "  undo [--batch ID] [--dry-run]\n"
                       "                       Undo an interrupted batch, else the newest batch (or the one\n"
                       "                       named), or finish an interrupted undo.\n"
                       "  shift (--by AMOUNT | --reference PHOTO=TIME...) [--zone ZONE [--convert]]\n"
                       "        [--dry-run] PHOTO...\n"
                       "                       Correct the capture times of the photos (an undoable batch).\n"
                       "  geotag --track FILE... [--zone ZONE] [--max-gap AMOUNT] [--dry-run] PHOTO...\n"
                       "                       Write positions from GPS track logs (an undoable batch).\n"
                       "Run a command with --help for its options.\n"
                       "\n"
                       "Exit codes: 0 all done, 1 done with warnings, 2 bad usage or nothing could be done.\n"
                       "Without arguments the program opens its window.\n");
}

QString programName(const QStringList& arguments)
{
    // Only the file name is kept, so a start through /usr/bin/quillmar-metadata gives hints with
    // "quillmar-metadata". value(0) yields an empty string for an empty list, which then takes the
    // fixed name.
    const QString name = QFileInfo(arguments.value(0)).fileName();
    return name.isEmpty() ? QStringLiteral("quillmar-metadata") : name;
}

// Reports the message and a hint, and returns the exit code so that callers can end with a single
// return. The help command decides which help the hint names: "quillmar-metadata apply" leads to
// the options of apply, the bare program name to the list of commands.
int usageError(Console& console, const QString& message, const QString& helpCommand)
{
    console.reportLine(message);
    console.reportLine(
        QCoreApplication::translate("CommandLine", "Run \"%1 --help\" for usage.").arg(helpCommand));
    return exitFailed;
}

bool helpRequested(const QCommandLineParser& parser)
{
    // addHelpOption() registers --help-all beside --help. The parsers here use parse(), which
    // unlike process() neither prints help nor ends the program, so every command has to ask for
    // itself.
    return parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"));
}

// Runs a command to its end on this thread's event loop; a failure of the whole command ends
// the program with its message.
int runToEnd(QCoro::Task<int> task, Console& console)
{
    // The lambda captures nothing and takes the task by value, so the coroutine's frame owns the
    // task for as long as it runs. A capture would live in the lambda object instead and could be
    // gone when the coroutine resumes.
    auto guarded = [](QCoro::Task<int> command, Console& out) -> QCoro::Task<int> {
        std::optional<QString> failure;
        try {
            co_return co_await std::move(command);
        } catch (const CommandFailed& failed) {
            // CommandFailed already carries a message meant for the user and is printed as it is;
            // other exceptions get their text from errorText.
            failure = failed.message();
        } catch (...) {
            failure = errorText(std::current_exception());
        }
        // Reached only through one of the catch blocks, since success returns from inside the try.
        // The optional therefore holds a text here.
        out.reportLine(*failure);
        co_return exitFailed;
    };
    // Processes events until the task has finished, so file and process work that reports through
    // the event loop can complete although the caller is an ordinary function.
    return QCoro::waitFor(guarded(std::move(task), console));
}

int runRead(const QStringList& arguments, const QStringList& commandArguments, ServiceContainer& container,
            Console& console)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine",
        "Prints the full metadata of each photo as JSON: a list with one object per photo, holding "
        "\"path\" and \"metadata\" (every tag, in the order the file gives them)."));
    parser.addHelpOption();
    // Positional arguments are registered for the help text only. QCommandLineParser does not
    // enforce them, which is why a missing photo is checked by hand further down.
    parser.addPositionalArgument(
        readCommand, QCoreApplication::translate("CommandLine", "Read photo metadata."), readCommand);
    parser.addPositionalArgument(QStringLiteral("photos"),
                                 QCoreApplication::translate("CommandLine", "The photos to read."),
                                 QStringLiteral("PHOTO..."));
    const QString helpCommand = programName(arguments) + QLatin1Char(' ') + readCommand;
    // parse() takes the first entry as the program's name and skips it, so that name is put in
    // front again. commandArguments still begins with the command: {program, read, a.jpg} leaves
    // the positional arguments {read, a.jpg}.
    if (!parser.parse(QStringList{arguments.value(0)} + commandArguments))
        return usageError(console, parser.errorText(), helpCommand);
    // Asked after parsing but before the arguments are checked: "read --help" works without a
    // photo, while an unknown option beside --help is still reported as an error.
    if (helpRequested(parser)) {
        console.print(parser.helpText());
        return exitDone;
    }
    // Drops the command's own name, so {read, a.jpg, b.jpg} becomes {a.jpg, b.jpg}.
    const QStringList photos = parser.positionalArguments().mid(1);
    if (photos.isEmpty())
        return usageError(console, QCoreApplication::translate("CommandLine", "No photo given."),
                          helpCommand);
    return runToEnd(runReadCommand(container, console, photos), console);
}

// Builds an ApplyRequest. Options left out stay unset in the request, so that runApplyCommand can
// tell "not given" from a value and turn to the settings.
int runApply(const QStringList& arguments, const QStringList& commandArguments, ServiceContainer& container,
             Console& console)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine",
        "Writes a metadata template into the photos and renames them after a rename rule, as Apply "
        "does in the window: progress and warnings on standard error, the summary on standard output, "
        "the renames in the undo log."));
    parser.addHelpOption();
    const QCommandLineOption templateOption(
        {QStringLiteral("t"), QStringLiteral("template")},
        QCoreApplication::translate("CommandLine",
                                    "The metadata template: its name in the library, or a template file."),
        QStringLiteral("NAME_OR_FILE"));
    const QCommandLineOption ruleOption(
        {QStringLiteral("r"), QStringLiteral("rule")},
        QCoreApplication::translate(
            "CommandLine", "The rename rule: its name in the library, or a rule file. Default: the default "
                           "rule of the settings."),
        QStringLiteral("NAME_OR_FILE"));
    const QCommandLineOption modeOption(
        {QStringLiteral("m"), QStringLiteral("mode")},
        QCoreApplication::translate(
            "CommandLine",
            "merge: write the template over the photo's tags; replace: remove all removable "
            "metadata first; replace-descriptive: remove titles, descriptions, keywords and "
            "credits first, keep date taken, camera, lens, exposure, location and orientation. "
            "Default: the merge strategy of the settings."),
        QStringLiteral("merge|replace|replace-descriptive"));
    const QCommandLineOption dryRunOption(
        {QStringLiteral("n"), QStringLiteral("dry-run")},
        QCoreApplication::translate("CommandLine",
                                    "Print each photo's current and new name; change nothing."));
    // Matters in a real run only: runApplyCommand does not ask about interrupted work during a dry
    // run.
    const QCommandLineOption keepInterruptedOption(
        QStringLiteral("keep-interrupted"),
        QCoreApplication::translate(
            "CommandLine", "When the last batch was interrupted, keep the photos it changed as they are "
                           "(recorded as a batch that can be undone) and go on."));
    const QCommandLineOption jsonOption(
        QStringLiteral("json"),
        QCoreApplication::translate("CommandLine",
                                    "With --dry-run: print one JSON list of {path, newName, values, emptyFields, "
                                    "warnings} instead of lines."));
    parser.addOptions({templateOption, ruleOption, modeOption, dryRunOption, keepInterruptedOption, jsonOption});
    parser.addPositionalArgument(
        applyCommand, QCoreApplication::translate("CommandLine", "Apply a template and a rename rule."),
        applyCommand);
    parser.addPositionalArgument(QStringLiteral("photos"),
                                 QCoreApplication::translate("CommandLine", "The photos to change."),
                                 QStringLiteral("PHOTO..."));

    // The program's name comes from the full arguments, because commandArguments starts at the
    // command.
    const QString helpCommand = programName(arguments) + QLatin1Char(' ') + applyCommand;
    if (!parser.parse(QStringList{arguments.value(0)} + commandArguments))
        return usageError(console, parser.errorText(), helpCommand);
    if (helpRequested(parser)) {
        // The token table is appended by hand, as the parser knows only options and arguments. It
        // comes from tokenTableHelpText, so this help has no token list of its own to maintain.
        console.print(parser.helpText() + QLatin1Char('\n') +
                      QCoreApplication::translate("CommandLine",
                                                  "Tokens of rename patterns and template values (\"{{\" and \"}}\" "
                                                  "write a brace; {a|b|\"text\"} takes the first with a value; "
                                                  "modifiers follow \">\"; \\code\\ in a value is replaced "
                                                  "from the replacements list):") +
                      QLatin1Char('\n') + tokenTableHelpText());
        return exitDone;
    }

    ApplyRequest request;
    // The parser has no notion of a required option, so both a missing and a blank --template are
    // refused here. Trimming serves the test only; the value is passed on as typed.
    if (!parser.isSet(templateOption) || parser.value(templateOption).trimmed().isEmpty())
        return usageError(console,
                          QCoreApplication::translate("CommandLine", "Missing --template NAME_OR_FILE."),
                          helpCommand);
    request.templateArgument = parser.value(templateOption);
    // Leaving --rule out means the default rule of the settings. A blank --rule, such as one from
    // an unset shell variable, is an error instead, so the photos are not renamed by a rule nobody
    // asked for.
    if (parser.isSet(ruleOption)) {
        if (parser.value(ruleOption).trimmed().isEmpty())
            return usageError(
                console,
                QCoreApplication::translate("CommandLine", "Empty --rule: give a rule's name or file."),
                helpCommand);
        request.ruleArgument = parser.value(ruleOption);
    }
    // Without --mode the strategy stays unset and the settings decide. The comparison is exact, so
    // "Merge" is refused, and when the option is repeated value() gives the last one.
    if (parser.isSet(modeOption)) {
        const QString mode = parser.value(modeOption);
        if (mode == QLatin1String("merge"))
            request.strategy = MetadataMergeStrategy::mergeOverwrite;
        else if (mode == QLatin1String("replace"))
            request.strategy = MetadataMergeStrategy::replaceAll;
        else if (mode == QLatin1String("replace-descriptive"))
            request.strategy = MetadataMergeStrategy::replaceDescriptive;
        else
            return usageError(
                console,
                QCoreApplication::translate("CommandLine",
                                            "Unknown mode \"%1\": use merge, replace or replace-descriptive.")
                    .arg(mode),
                helpCommand);
    }
    request.dryRun = parser.isSet(dryRunOption);
    request.keepInterrupted = parser.isSet(keepInterruptedOption);
    request.json = parser.isSet(jsonOption);
    // A real batch prints its summary as text and would ignore the flag, so the combination is
    // refused before a script waits for JSON that does not come.
    if (request.json && !request.dryRun)
        return usageError(console, QCoreApplication::translate("CommandLine", "--json goes with --dry-run."),
                          helpCommand);
    // Names are passed on as typed; whether each can be used is decided while the photos are
    // loaded.
    request.photoArguments = parser.positionalArguments().mid(1);
    if (request.photoArguments.isEmpty())
        return usageError(console, QCoreApplication::translate("CommandLine", "No photo given."),
                          helpCommand);
    return runToEnd(runApplyCommand(container, console, request), console);
}

// Takes one flag and no photos, so the only positional argument allowed is the command's name.
int runHistory(const QStringList& arguments, const QStringList& commandArguments, ServiceContainer& container,
               Console& console)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine",
        "Lists the recorded batches, newest first: id, date, photos, whether undone, template and rule."));
    parser.addHelpOption();
    const QCommandLineOption jsonOption(QStringLiteral("json"),
                                        QCoreApplication::translate("CommandLine", "Print a JSON list."));
    parser.addOption(jsonOption);
    parser.addPositionalArgument(historyCommand,
                                 QCoreApplication::translate("CommandLine", "List the recorded batches."),
                                 historyCommand);
    const QString helpCommand = programName(arguments) + QLatin1Char(' ') + historyCommand;
    if (!parser.parse(QStringList{arguments.value(0)} + commandArguments))
        return usageError(console, parser.errorText(), helpCommand);
    if (helpRequested(parser)) {
        console.print(parser.helpText());
        return exitDone;
    }
    // The command itself is the first entry: "history" alone gives a size of 1, "history a.jpg"
    // gives 2 and is refused.
    if (parser.positionalArguments().size() > 1)
        return usageError(console, QCoreApplication::translate("CommandLine", "history takes no photos."),
                          helpCommand);
    return runToEnd(runHistoryCommand(container, console, parser.isSet(jsonOption)), console);
}

// Builds an UndoRequest. Which batch is undone when none is named is left to runUndoCommand.
int runUndo(const QStringList& arguments, const QStringList& commandArguments, ServiceContainer& container,
            Console& console)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "Undoes a batch: the photos get their names and metadata back. Without --batch: an "
                       "interrupted batch or undo first, else the newest batch not undone yet."));
    parser.addHelpOption();
    const QCommandLineOption batchOption(
        QStringLiteral("batch"),
        QCoreApplication::translate("CommandLine", "The id of the batch to undo (see history)."),
        QStringLiteral("ID"));
    const QCommandLineOption dryRunOption(
        {QStringLiteral("n"), QStringLiteral("dry-run")},
        QCoreApplication::translate("CommandLine", "Print each photo's current and restored name; "
                                                   "change nothing."));
    parser.addOptions({batchOption, dryRunOption});
    parser.addPositionalArgument(undoCommand, QCoreApplication::translate("CommandLine", "Undo a batch."),
                                 undoCommand);
    const QString helpCommand = programName(arguments) + QLatin1Char(' ') + undoCommand;
    if (!parser.parse(QStringList{arguments.value(0)} + commandArguments))
        return usageError(console, parser.errorText(), helpCommand);
    if (helpRequested(parser)) {
        console.print(parser.helpText());
        return exitDone;
    }
    // Refusing extra arguments matters here: "undo a.jpg" looks like undoing a single photo, while
    // the command works on a whole batch.
    if (parser.positionalArguments().size() > 1)
        return usageError(console, QCoreApplication::translate("CommandLine", "undo takes no photos."),
                          helpCommand);
    UndoRequest request;
    // The id stays unset without --batch, which is how the request says that the user made no
    // choice. The id is not checked here.
    if (parser.isSet(batchOption))
        request.batchId = parser.value(batchOption);
    request.dryRun = parser.isSet(dryRunOption);
    return runToEnd(runUndoCommand(container, console, request), console);
}

// "2024-06-01 14:03:20", "2024:06:01 14:03:20" or "2024-06-01T14:03:20".
std::optional<QDateTime> parseRealTime(const QString& text)
{
    const auto parsed = ExifDateTime::parse(text);
    // Text the parser could not place in the clock part ends up in tail and refuses the whole
    // value, so nothing the user typed is dropped silently from a reference time.
    if (!parsed || !parsed->tail.isEmpty())
        return std::nullopt;
    return parsed->clock;
}

// Builds a TimeShiftRequest from either one amount for all photos or one reference per camera. The
// checks run from the options to the photos, and the first that fails ends the command.
int runShift(const QStringList& arguments, const QStringList& commandArguments, ServiceContainer& container,
             Console& console)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine",
        "Corrects the capture times of the photos: DateTimeOriginal, CreateDate and the matching XMP "
        "and QuickTime dates move by one amount (sub-seconds stay), by --by or per camera (make, model "
        "and serial number) from a reference photo whose real time you give. Prints each photo's date "
        "taken now and after; the change is a batch that \"undo\" takes back."));
    parser.addHelpOption();
    const QCommandLineOption byOption(
        QStringLiteral("by"),
        QCoreApplication::translate("CommandLine", "The amount: +1:30 (hours:minutes), -0:00:20, +2 03:00:00 "
                                                   "(days first) or 1d2h3m4s."),
        QStringLiteral("AMOUNT"));
    // May be repeated; the values are collected through values() below, in the order given.
    const QCommandLineOption referenceOption(
        QStringLiteral("reference"),
        QCoreApplication::translate("CommandLine", "A photo and the real time it was taken (\"2024-06-01 "
                                                   "14:03:20\"): every photo of its camera moves by the "
                                                   "difference. Once per camera."),
        QStringLiteral("PHOTO=TIME"));
    const QCommandLineOption zoneOption(
        QStringLiteral("zone"),
        QCoreApplication::translate("CommandLine", "Set the time zone (OffsetTimeOriginal and friends), "
                                                   "such as +02:00."),
        QStringLiteral("ZONE"));
    const QCommandLineOption convertOption(
        QStringLiteral("convert"),
        QCoreApplication::translate("CommandLine", "With --zone: move the clock from the photo's zone to the "
                                                   "new one."));
    const QCommandLineOption dryRunOption(
        {QStringLiteral("n"), QStringLiteral("dry-run")},
        QCoreApplication::translate("CommandLine", "Print the dates now and after; change nothing."));
    parser.addOptions({byOption, referenceOption, zoneOption, convertOption, dryRunOption});
    parser.addPositionalArgument(shiftCommand, QCoreApplication::translate("CommandLine", "Shift capture times."),
                                 shiftCommand);
    parser.addPositionalArgument(QStringLiteral("photos"),
                                 QCoreApplication::translate("CommandLine", "The photos to change."),
                                 QStringLiteral("PHOTO..."));
    const QString helpCommand = programName(arguments) + QLatin1Char(' ') + shiftCommand;
    if (!parser.parse(QStringList{arguments.value(0)} + commandArguments))
        return usageError(console, parser.errorText(), helpCommand);
    if (helpRequested(parser)) {
        console.print(parser.helpText());
        return exitDone;
    }
    TimeShiftRequest request;
    // Equal flags mean that both or neither were given, so one comparison refuses both cases. From
    // here on exactly one of the two is present.
    if (parser.isSet(byOption) == parser.isSet(referenceOption))
        return usageError(console, QCoreApplication::translate("CommandLine", "Give either --by or --reference."),
                          helpCommand);
    if (parser.isSet(byOption)) {
        // In the format the help describes, +1:30 is hours and minutes and stands for 5400
        // seconds, while -0:00:20 stands for -20.
        const auto amount = parseShiftAmount(parser.value(byOption));
        if (!amount)
            return usageError(console,
                              QCoreApplication::translate("CommandLine", "Not an amount: \"%1\".")
                                  .arg(parser.value(byOption)),
                              helpCommand);
        request.amountSeconds = *amount;
    }
    // With --by the list is empty and the loop does not run. One malformed reference refuses the
    // whole command, as its camera's photos would otherwise go without their correction.
    for (const QString& reference : parser.values(referenceOption)) {
        // Split at the last equals sign, because a path may hold one and the accepted times do
        // not. In "a=b.jpg=2024-06-01 14:03:20" it is at index 7, so the path is "a=b.jpg" and the
        // time starts at index 8.
        const qsizetype equals = reference.lastIndexOf(QLatin1Char('='));
        // Without an equals sign the time is left empty and not parsed, so both kinds of mistake
        // share the message below.
        const auto realTime = equals < 0 ? std::nullopt : parseRealTime(reference.mid(equals + 1));
        if (!realTime)
            return usageError(console,
                              QCoreApplication::translate("CommandLine",
                                                          "Not PHOTO=TIME (such as a.jpg=2024-06-01 14:03:20): \"%1\".")
                                  .arg(reference),
                              helpCommand);
        request.references << TimeReference{.path = reference.left(equals), .realTime = *realTime};
    }
    // Leaving --zone out keeps zoneMinutes unset, whereas an unreadable zone is an error and not
    // treated as absent.
    if (parser.isSet(zoneOption)) {
        request.zoneMinutes = parseZone(parser.value(zoneOption));
        if (!request.zoneMinutes)
            return usageError(console,
                              QCoreApplication::translate("CommandLine", "Not a time zone: \"%1\" (use +02:00).")
                                  .arg(parser.value(zoneOption)),
                              helpCommand);
    }
    request.convertToZone = parser.isSet(convertOption);
    // Converting needs a target zone. The check comes after --zone has been parsed, so it can rely
    // on zoneMinutes.
    if (request.convertToZone && !request.zoneMinutes)
        return usageError(console, QCoreApplication::translate("CommandLine", "--convert goes with --zone."),
                          helpCommand);
    const QStringList photos = parser.positionalArguments().mid(1);
    if (photos.isEmpty())
        return usageError(console, QCoreApplication::translate("CommandLine", "No photo given."),
                          helpCommand);
    // The dry run travels as an argument of its own here, not as part of the request as it does
    // for apply and undo.
    return runToEnd(runShiftCommand(container, console, photos, request, parser.isSet(dryRunOption)), console);
}

// Builds a GeotagRequest from track logs, an optional zone for the camera's clock and an optional
// gap. The files are checked here; matching them to the photos is left to runGeotagCommand.
int runGeotag(const QStringList& arguments, const QStringList& commandArguments, ServiceContainer& container,
              Console& console)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine",
        "Writes GPS positions (latitude, longitude, altitude and their references) into the photos from "
        "track logs (GPX, KML, NMEA and the other formats ExifTool reads), matched by ExifTool to each "
        "photo's date taken. Prints each photo's position or why it has none; the change is a batch "
        "that \"undo\" takes back."));
    parser.addHelpOption();
    const QCommandLineOption trackOption(
        QStringLiteral("track"), QCoreApplication::translate("CommandLine", "A track log; may be given again."),
        QStringLiteral("FILE"));
    const QCommandLineOption zoneOption(
        QStringLiteral("zone"),
        QCoreApplication::translate("CommandLine", "The zone of the camera's clock, such as +02:00. Default: "
                                                   "the photo's own (OffsetTimeOriginal), else this computer's."),
        QStringLiteral("ZONE"));
    const QCommandLineOption gapOption(
        QStringLiteral("max-gap"),
        QCoreApplication::translate("CommandLine", "A photo further than this from a track point gets no "
                                                   "position: 5m, 0:10, 90s. Default: 5 minutes."),
        QStringLiteral("AMOUNT"));
    const QCommandLineOption dryRunOption(
        {QStringLiteral("n"), QStringLiteral("dry-run")},
        QCoreApplication::translate("CommandLine", "Print each photo's position; change nothing."));
    parser.addOptions({trackOption, zoneOption, gapOption, dryRunOption});
    parser.addPositionalArgument(geotagCommand,
                                 QCoreApplication::translate("CommandLine", "Geotag from track logs."),
                                 geotagCommand);
    parser.addPositionalArgument(QStringLiteral("photos"),
                                 QCoreApplication::translate("CommandLine", "The photos to change."),
                                 QStringLiteral("PHOTO..."));
    const QString helpCommand = programName(arguments) + QLatin1Char(' ') + geotagCommand;
    if (!parser.parse(QStringList{arguments.value(0)} + commandArguments))
        return usageError(console, parser.errorText(), helpCommand);
    if (helpRequested(parser)) {
        console.print(parser.helpText());
        return exitDone;
    }
    GeotagRequest request;
    for (const QString& track : parser.values(trackOption)) {
        // isFile() is false for a directory as well as for a missing path. The first bad track
        // ends the command, so photos are not matched against only part of the logs.
        if (!QFileInfo(track).isFile())
            return usageError(console,
                              QCoreApplication::translate("CommandLine", "Track file not found: %1").arg(track),
                              helpCommand);
        // Made absolute against the current directory, so the path keeps its meaning for a process
        // that runs in another directory.
        request.trackFiles << QFileInfo(track).absoluteFilePath();
    }
    // Without --track the loop above adds nothing, so an empty list means that the option was
    // missing.
    if (request.trackFiles.isEmpty())
        return usageError(console, QCoreApplication::translate("CommandLine", "Missing --track FILE."), helpCommand);
    // An unset zone is meaningful: as the option's help says, the photo's own zone is then used,
    // else the computer's.
    if (parser.isSet(zoneOption)) {
        request.zoneMinutes = parseZone(parser.value(zoneOption));
        if (!request.zoneMinutes)
            return usageError(console,
                              QCoreApplication::translate("CommandLine", "Not a time zone: \"%1\" (use +02:00).")
                                  .arg(parser.value(zoneOption)),
                              helpCommand);
    }
    // Without --max-gap the request keeps its own initial value, so the default named in the help
    // has to match the one in GeotagRequest.
    if (parser.isSet(gapOption)) {
        const auto gap = parseShiftAmount(parser.value(gapOption));
        // The gap shares its format with --by, where negative amounts are valid. A distance in
        // time must be positive, so zero and negative amounts are refused here.
        if (!gap || *gap <= 0)
            return usageError(console,
                              QCoreApplication::translate("CommandLine", "Not a gap: \"%1\".").arg(parser.value(gapOption)),
                              helpCommand);
        // Capped at 30 days, 2592000 seconds, which also keeps the conversion to int in range.
        // "5m" gives 300 and stays as it is; "40d" would be 3456000 and becomes 2592000.
        request.maxGapSeconds = int(std::min<qint64>(*gap, 30 * 86400));
    }
    const QStringList photos = parser.positionalArguments().mid(1);
    if (photos.isEmpty())
        return usageError(console, QCoreApplication::translate("CommandLine", "No photo given."),
                          helpCommand);
    return runToEnd(runGeotagCommand(container, console, photos, request, parser.isSet(dryRunOption)), console);
}

} // namespace

// Handles the program's own options, then passes the positional list, command included, to that
// command's function. Arguments are given twice: the full list for the program's name, the
// positional one for the command.
int runCommandLine(const QStringList& arguments, ServiceContainer& container, Console& console)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine",
        "Quillmar Metadata shows the metadata of photos, writes metadata templates into them and "
        "renames them after naming patterns."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("command"),
        QCoreApplication::translate("CommandLine", "read, apply, history, undo, shift or geotag."),
        QStringLiteral("<command> [<arguments>...]"));
    // Everything after the command is the command's own: its options included.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);

    // Only the program's name, since no command is known yet; hints from here lead to the general
    // help with the list of commands.
    const QString helpCommand = programName(arguments);
    // Only options in front of the command are judged here. "history --json" passes, while "--json
    // history" fails as an unknown option of the program.
    if (!parser.parse(arguments))
        return usageError(console, parser.errorText(), helpCommand);
    if (helpRequested(parser)) {
        console.print(parser.helpText() + commandsHelp());
        return exitDone;
    }
    // Works in front of a command only: in "apply --version" the option belongs to apply, whose
    // parser does not register it and reports an error.
    if (parser.isSet(QStringLiteral("version"))) {
        console.printLine(QCoreApplication::applicationName() + QLatin1Char(' ') +
                          QCoreApplication::applicationVersion());
        return exitDone;
    }
    const QStringList positional = parser.positionalArguments();
    // Reached when only options without an effect of their own, or no arguments at all, were
    // given.
    if (positional.isEmpty())
        return usageError(console, QCoreApplication::translate("CommandLine", "No command given."),
                          helpCommand);
    // Read but not removed: the functions below expect the command as the first entry and skip it
    // themselves.
    const QString command = positional.constFirst();
    if (command == readCommand)
        return runRead(arguments, positional, container, console);
    if (command == applyCommand)
        return runApply(arguments, positional, container, console);
    if (command == historyCommand)
        return runHistory(arguments, positional, container, console);
    if (command == undoCommand)
        return runUndo(arguments, positional, container, console);
    if (command == shiftCommand)
        return runShift(arguments, positional, container, console);
    if (command == geotagCommand)
        return runGeotag(arguments, positional, container, console);
    // A new command needs a branch above, and its name added to this message, to the description
    // of the positional argument and to commandsHelp.
    return usageError(
        console,
        QCoreApplication::translate(
            "CommandLine", "Unknown command \"%1\": use read, apply, history, undo, shift or geotag.")
            .arg(command),
        helpCommand);
}
