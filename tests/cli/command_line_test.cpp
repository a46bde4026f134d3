// The command line, run as the real program without any display.
#include "program_run.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "utils/token_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <sys/types.h>

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using namespace testing_support;

namespace {

// Supplies both values that the tests look for later: the title ends up in the XMP title and, with
// spaces turned into underscores, in the new file name. Changing "Harbour at dusk" here means
// changing each expected "Harbour_at_dusk_..." name below.
const QByteArray holidayTemplate = R"({ "name": "Holiday", "isFavorite": false,
  "fields": { "XMP.Title": "Harbour at dusk", "XMP.Creator": "Ann Example" } })";
// The title comes from the template being applied, so a photo without a title of its own still
// gets a full name. The sequence is padded to three digits: the first photo becomes
// Harbour_at_dusk_001, the second Harbour_at_dusk_002. As the title is the same for both, the
// number alone keeps their names apart.
const QByteArray titledRule = R"({ "name": "Titled", "isFavorite": false,
  "pattern": "{title}_{sequence:3}" })";

// Sorted by name, so expected lists must be in name order, whatever order the photos had on the
// command line. A file left behind, such as a backup copy, shows up as an extra entry and fails
// the comparison; hidden files are not listed.
QStringList fileNames(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Keeps the keys in the order in which they were printed, which the test of the full read depends
// on; plain nlohmann::json would sort them. Text that is not valid JSON throws, so a stray message
// mixed into the output also ends the test.
ordered_json parseJson(const QString& text)
{
    return ordered_json::parse(text.toStdString());
}

// Checks the type as well: get<std::string>() throws for a number, a null or any other value that
// is not a string.
QString text(const ordered_json& value)
{
    return QString::fromStdString(value.get<std::string>());
}

} // namespace

// Runs the program as a separate process and judges it from outside: by its exit code, its two
// output streams, the photos on disk and the undo log. Each test function builds its own
// ProgramSandbox, so no library, setting or photo carries over to the next one. A slot named like
// a test plus _data fills the table of rows that the test then fetches column by column. A new
// test must be declared under private slots, or Qt Test does not call it.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void versionAndHelp();
    void noArgumentsMeansTheWindow();
    void badUsageEndsWithTwo_data();
    void badUsageEndsWithTwo();
    void messagesSpeakTheUsersLanguage_data();
    void messagesSpeakTheUsersLanguage();
    void readPrintsFullMetadataInExifToolOrder();
    void readReportsMissingPhotos();
    void killedProgramLeavesNoExifToolRunning();
    void dryRunPrintsNewNamesAndChangesNothing();
    void dryRunPrintsComputedValues();
    void applyWritesRenamesAndLogs_data();
    void applyWritesRenamesAndLogs();
    void applyGoesOnPastBadPhotos();
    void applyWithoutExifToolStillRenames();
    void applyTakesDefaultsFromSettings();
    void applyReplacesDescriptiveMetadataOnly();
    void progressIsABarOnATerminal();
};

void CommandLineTest::versionAndHelp()
{
    ProgramSandbox sandbox;
    // One sandbox serves all three runs, so the check at the end that no documents folder exists
    // covers the version, the general help and the help of apply together.
    const ProgramResult version = sandbox.run({QStringLiteral("--version")});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.standardOutput,
             QStringLiteral("Quillmar Metadata %1\n").arg(QStringLiteral(QUILLMAR_VERSION)));
    QCOMPARE(version.standardError, QString());

    const ProgramResult help = sandbox.run({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.standardOutput.contains(QLatin1String("read PHOTO...")), qPrintable(help.standardOutput));
    QVERIFY(help.standardOutput.contains(QLatin1String("apply --template NAME_OR_FILE")));
    QVERIFY(help.standardOutput.contains(
        QLatin1String("Exit codes: 0 all done, 1 done with warnings, 2 bad usage")));

    // Asking for help wins over what is missing: this call has neither template nor photo and
    // still ends with 0, while apply with a photo but no template ends with 2.
    const ProgramResult applyHelp = sandbox.run({QStringLiteral("apply"), QStringLiteral("--help")});
    QCOMPARE(applyHelp.exitCode, 0);
    // The options are compared letter by letter, including the list of modes, so a new mode or a
    // renamed placeholder has to be changed here too. The second argument of QVERIFY2 names the
    // option that was not found.
    for (const char* option :
         {"--template <NAME_OR_FILE>", "--rule <NAME_OR_FILE>", "--mode <merge|replace|replace-descriptive>", "--dry-run", "--json"})
        QVERIFY2(applyHelp.standardOutput.contains(QLatin1String(option)), option);
    // The tokens come from the token table, each with what it gives.
    for (const TokenDefinition& token : tokenTable())
        QVERIFY2(applyHelp.standardOutput.contains(tokenWrittenForm(token) + "\n      " + tokenDescription(token)),
                 qPrintable(token.name));
    // Help of a command is not taken for a photo: nothing was read or written.
    QVERIFY(!QFileInfo::exists(sandbox.documents()));
}

void CommandLineTest::noArgumentsMeansTheWindow()
{
    // Without a display the window cannot open, and says so: the program did not take the
    // empty command line for a command.
    ProgramSandbox sandbox;
    const ProgramResult result = sandbox.run({});
    // Usage errors end with 2 as well, so the code alone does not tell the two apart. The message
    // about the display and the absence of a pointer to --help do.
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.standardError.contains(QLatin1String("needs a graphical display")),
             qPrintable(result.standardError));
    QVERIFY(!result.standardError.contains(QLatin1String("--help")));
}

// Each row has one thing wrong. The messages are fragments, all of which must appear on standard
// error; fragments are needed because some messages contain sandbox paths that are not known when
// the rows are built.
void CommandLineTest::badUsageEndsWithTwo_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("withDefaultRule");
    QTest::addColumn<QStringList>("messages");

    const QString photo = QStringLiteral("beach.jpg");
    const QString t = QStringLiteral("--template");
    const QString r = QStringLiteral("--rule");
    QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")} << false
                                     << QStringList{QStringLiteral(
                                                        "Unknown command \"frobnicate\": use read, apply, history, undo, shift or geotag."),
                                                    QStringLiteral("--help\" for usage.")};
    // The option is rejected without a command before it. In the next row the same kind of error
    // comes after apply, and there the message must point to the help of that command.
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus")} << false
                                    << QStringList{QStringLiteral("Unknown option 'bogus'.")};
    QTest::newRow("unknown apply option")
        << QStringList{QStringLiteral("apply"), QStringLiteral("--force"), t, QStringLiteral("Holiday"),
                       photo}
        << false << QStringList{QStringLiteral("Unknown option 'force'."), QStringLiteral("apply --help")};
    QTest::newRow("read without photos")
        << QStringList{QStringLiteral("read")} << false << QStringList{QStringLiteral("No photo given.")};
    // The photo exists and no rule is named either, yet the message expected is the one about the
    // template.
    QTest::newRow("apply without template")
        << QStringList{QStringLiteral("apply"), photo} << false
        << QStringList{QStringLiteral("Missing --template NAME_OR_FILE.")};
    QTest::newRow("apply without photos")
        << QStringList{QStringLiteral("apply"), t, QStringLiteral("Holiday")} << false
        << QStringList{QStringLiteral("No photo given.")};
    QTest::newRow("unknown mode") << QStringList{QStringLiteral("apply"),     t,
                                                 QStringLiteral("Holiday"),   QStringLiteral("--mode"),
                                                 QStringLiteral("overwrite"), photo}
                                  << false
                                  << QStringList{
                                         QStringLiteral("Unknown mode \"overwrite\": use merge, replace or replace-descriptive.")};
    // The rule is a valid one, so only the template can be at fault. The second fragment checks
    // that the message also lists the names the library does hold, here "Holiday".
    QTest::newRow("unknown template")
        << QStringList{QStringLiteral("apply"),  t,    QStringLiteral("Wedding"), r,
                       QStringLiteral("Titled"), photo}
        << false
        << QStringList{QStringLiteral("Unknown template \"Wedding\""), QStringLiteral("\"Holiday\"")};
    // The mirror case: the template is valid, the rule is not, and the message must offer
    // "Titled".
    QTest::newRow("unknown rule") << QStringList{QStringLiteral("apply"), t,    QStringLiteral("Holiday"), r,
                                                 QStringLiteral("Dated"), photo}
                                  << false
                                  << QStringList{QStringLiteral("Unknown rename rule \"Dated\""),
                                                 QStringLiteral("\"Titled\"")};
    QTest::newRow("no rule and no default")
        << QStringList{QStringLiteral("apply"), t, QStringLiteral("Holiday"), photo} << false
        << QStringList{QStringLiteral("No rename rule given and no default rename rule set")};
    // Same arguments and same message as the row above, but here the preferences name a default
    // rule, "Removed", that is not in the library. Such a default must count as none, rather than
    // bring up a message about a rule the user did not type.
    QTest::newRow("a default that left the library")
        << QStringList{QStringLiteral("apply"), t, QStringLiteral("Holiday"), photo} << true
        << QStringList{QStringLiteral("No rename rule given and no default rename rule set")};
    // Two messages are due: one for the photo that is missing and one because no photo is left. It
    // is the second condition that makes the exit code 2; with one usable photo among the bad ones
    // apply ends with 1, as applyGoesOnPastBadPhotos shows.
    QTest::newRow("missing photo, apply")
        << QStringList{QStringLiteral("apply"),   t, QStringLiteral("Holiday"), r, QStringLiteral("Titled"),
                       QStringLiteral("gone.jpg")}
        << false
        << QStringList{QStringLiteral("File not found: "), QStringLiteral("/gone.jpg"),
                       QStringLiteral("Nothing to do: none of the photos can be used.")};
    QTest::newRow("missing photo, read")
        << QStringList{QStringLiteral("read"), QStringLiteral("gone.jpg")} << false
        << QStringList{QStringLiteral("File not found: "), QStringLiteral("No photo could be read.")};
}

void CommandLineTest::badUsageEndsWithTwo()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, withDefaultRule);
    QFETCH(QStringList, messages);

    // Every row gets the same valid library and the same real photo, so that the failure can come
    // only from the arguments, or from the default rule in the one row that sets it.
    ProgramSandbox sandbox;
    sandbox.addTemplate(QStringLiteral("Holiday"), holidayTemplate);
    sandbox.addRule(QStringLiteral("Titled"), titledRule);
    if (withDefaultRule)
        sandbox.writePreferences(R"({ "settings.default_convention_id": "Removed" })");
    writePhoto(sandbox.photos(), QStringLiteral("beach.jpg"));

    const ProgramResult result = sandbox.run(arguments);
    QCOMPARE(result.exitCode, 2);
    // Standard output must stay empty on a usage error, so a script that reads results from it
    // does not mistake an error text for one.
    QCOMPARE(result.standardOutput, QString());
    for (const QString& message : messages)
        QVERIFY2(result.standardError.contains(message), qPrintable(result.standardError));
    // Nothing happened to the photo, and no batch ran.
    QCOMPARE(fileNames(sandbox.photos()), QStringList{QStringLiteral("beach.jpg")});
    // No undo log means that no batch was started; the file list alone would not show a batch that
    // wrote metadata without renaming.
    QVERIFY(!QFileInfo::exists(sandbox.undoLogPath()));
}

// Same calls as in the English tests where possible, with the exit code as a column of its own
// because help ends with 0 and the errors with 2. The German texts must match the translation
// exactly, including the quotation marks „ and “.
void CommandLineTest::messagesSpeakTheUsersLanguage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("messages"); // on standard output or standard error

    const QString t = QStringLiteral("--template");
    const QString r = QStringLiteral("--rule");
    QTest::newRow("unknown command")
        << QStringList{QStringLiteral("frobnicate")} << 2
        << QStringList{QStringLiteral("Unbekannter Befehl „frobnicate“: Verwenden Sie read, apply, history, undo, "
                                      "shift oder geotag."),
                       QStringLiteral("Hinweise zum Aufruf gibt „")};
    // The full sentence is compared, since the name typed by the user goes between German
    // quotation marks while the list of library names keeps straight ones.
    QTest::newRow("unknown template")
        << QStringList{QStringLiteral("apply"), t, QStringLiteral("Wedding"), r, QStringLiteral("Titled"),
                       QStringLiteral("beach.jpg")}
        << 2
        << QStringList{QStringLiteral("Unbekannte Vorlage „Wedding“: Keine Vorlage der Bibliothek hat diesen Namen "
                                      "und keine Datei diesen Pfad. Die Bibliothek enthält die Vorlagen \"Holiday\".")};
    QTest::newRow("missing photo")
        << QStringList{QStringLiteral("read"), QStringLiteral("gone.jpg")} << 2
        << QStringList{QStringLiteral("Datei nicht gefunden: "), QStringLiteral("Kein Foto ließ sich lesen.")};
    // The sandbox is new and no batch has run in it, so there is nothing that undo could take
    // back.
    QTest::newRow("nothing to undo") << QStringList{QStringLiteral("undo")} << 2
                                     << QStringList{QStringLiteral(
                                            "Es gibt keinen Stapel, der sich rückgängig machen lässt.")};
    // The commands are explained in German; the token table stays as it is generated.
    QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0
                          << QStringList{QStringLiteral("Befehle:"), QStringLiteral("Exit-Codes: 0 alles erledigt")};
}

void CommandLineTest::messagesSpeakTheUsersLanguage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, messages);

    ProgramSandbox sandbox;
    // Has to come before the run, as the program is a new process each time and picks up its
    // language from the sandbox.
    sandbox.setLanguage(QStringLiteral("de"));
    sandbox.addTemplate(QStringLiteral("Holiday"), holidayTemplate);
    sandbox.addRule(QStringLiteral("Titled"), titledRule);
    writePhoto(sandbox.photos(), QStringLiteral("beach.jpg"));

    const ProgramResult result = sandbox.run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    // Help goes to standard output and errors to standard error, so the two are joined and one
    // column of messages serves both kinds of row.
    const QString shown = result.standardOutput + result.standardError;
    for (const QString& message : messages)
        QVERIFY2(shown.contains(message), qPrintable(shown));
}

void CommandLineTest::readPrintsFullMetadataInExifToolOrder()
{
    REQUIRE_FIXTURES();
    ProgramSandbox sandbox;
    const QString photo = fixturesDir() + QStringLiteral("/Canon.jpg");

    // A relative path, as typed in the fixtures folder; the output names the absolute one.
    const ProgramResult result =
        sandbox.run({QStringLiteral("read"), QStringLiteral("Canon.jpg")}, fixturesDir());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.standardError, QString());
    // Parsing the whole of standard output also proves that nothing but the JSON was printed
    // there.
    const ordered_json list = parseJson(result.standardOutput);
    QVERIFY(list.is_array());
    QCOMPARE(int(list.size()), 1);
    QCOMPARE(text(list[0]["path"]), photo);
    const ordered_json& metadata = list[0]["metadata"];

    // The keys in ExifTool's own order for the full read, without "SourceFile".
    const ProcessResult exifTool =
        runExifTool({QStringLiteral("-j"), QStringLiteral("-G1"), QStringLiteral("-a"), QStringLiteral("-s"),
                     QStringLiteral("-ee"), QStringLiteral("-api"), QStringLiteral("RequestAll=2"), photo});
    QCOMPARE(exifTool.exitCode, 0);
    // Makes a copy on purpose: parseJson returns a temporary, and a reference to its first element
    // would dangle after this line. ExifTool prints an array with one object per photo, hence the
    // [0].
    const ordered_json exifToolObject = parseJson(exifTool.standardOutput)[0];
    QStringList expectedKeys;
    for (const auto& [key, value] : exifToolObject.items()) {
        if (key != "SourceFile")
            expectedKeys << QString::fromStdString(key);
    }
    // Both lists keep their order, so the comparison below fails for a key that is missing, added
    // or merely moved. The values are not compared with ExifTool's; they are only required to be
    // text, apart from the make, which is checked at the end.
    QStringList keys;
    for (const auto& [key, value] : metadata.items()) {
        keys << QString::fromStdString(key);
        QVERIFY2(value.is_string(), key.c_str()); // every value as text, as the window shows it
    }
    QCOMPARE(keys, expectedKeys);
    QCOMPARE(text(metadata["IFD0:Make"]), QStringLiteral("Canon"));
}

void CommandLineTest::readReportsMissingPhotos()
{
    ProgramSandbox sandbox;
    const QString photo = writePhoto(sandbox.photos(), QStringLiteral("beach.jpg"));
    // Gives the otherwise plain photo one known value to read back. ExifTool changes the file in
    // place here and leaves no backup copy beside it.
    runExifTool({QStringLiteral("-overwrite_original"), QStringLiteral("-XMP-dc:Title=Dunes"), photo});

    const ProgramResult result =
        sandbox.run({QStringLiteral("read"), QStringLiteral("gone.jpg"), QStringLiteral("beach.jpg"), photo,
                     QStringLiteral("notes.txt")});
    // 1 and not 2, because one photo could be read. If none can, as in the row "missing photo,
    // read", the code is 2.
    QCOMPARE(result.exitCode, 1);
    const ordered_json list = parseJson(result.standardOutput);
    // The photo given twice (relative and absolute) is read once.
    QCOMPARE(int(list.size()), 1);
    QCOMPARE(text(list[0]["path"]), photo);
    QCOMPARE(text(list[0]["metadata"]["XMP-dc:Title"]), QStringLiteral("Dunes"));
    // The line break at the end is part of the comparison: it shows that the path closes the line.
    // The message gives the absolute path although the photo was named by a relative one.
    QVERIFY2(result.standardError.contains(QStringLiteral("File not found: ") + sandbox.photos() +
                                           QStringLiteral("/gone.jpg\n")),
             qPrintable(result.standardError));
    QVERIFY(result.standardError.contains(QStringLiteral("File not found: ") + sandbox.photos() +
                                          QStringLiteral("/notes.txt\n")));
}

// Ended, or a zombie that nobody has collected yet.
static bool processHasEnded(pid_t process)
{
    // Signal 0 is not delivered; the call only asks whether the process exists. A zombie still
    // exists in this sense, which is why its state is looked up as well.
    if (::kill(process, 0) == -1)
        return true;
    // The process can vanish between the call above and this one. Its entry under /proc is then
    // gone, and failing to open it also counts as ended.
    QFile file(QStringLiteral("/proc/%1/stat").arg(process));
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray stat = file.readAll();
    // The state letter follows the process name, which stands in parentheses and may itself
    // contain spaces or parentheses, so the last ")" is searched for. In "4711 (sh) Z 1" it is at
    // position 8, and two further on, at 10, is the "Z" of a zombie. Without a ")" the search
    // gives -1 and the process counts as running.
    const qsizetype afterName = stat.lastIndexOf(')');
    return afterName > 0 && stat.mid(afterName + 2, 1) == "Z";
}

// The program is killed while ExifTool works for it: its ExifTool session ends with it.
void CommandLineTest::killedProgramLeavesNoExifToolRunning()
{
    // The steps depend on their order: the fake ExifTool is in place before the program starts,
    // the session is known to be alive before the kill, and only then does its end say anything.
    ProgramSandbox sandbox;
    const QString tools = sandbox.home() + QStringLiteral("/tools");
    const QString pidFile = sandbox.home() + QStringLiteral("/session.pid");
    // A session that notes its process and then takes its time over the read.
    writeFakeExifTool(tools, QStringLiteral("exiftool"),
                      QStringLiteral("if [ \"$1\" = -ver ]; then echo 12.57; exit 0; fi\n"
                                     "echo $$ > '%1'; sleep 20")
                          .arg(pidFile));
    // The folder with the fake comes first, so it is found before an installed ExifTool. The
    // system folders must stay on the path because the script itself calls sleep.
    sandbox.setPath(tools + QStringLiteral(":/usr/bin:/bin"));
    const QString photo = writePhoto(sandbox.photos(), QStringLiteral("slow.jpg"));

    const std::unique_ptr<QProcess> program = sandbox.start({QStringLiteral("read"), photo});
    // Waits for content, not just for the file: the shell creates it empty before echo writes into
    // it. A new QFileInfo is built at each try, since an existing one may keep the size it read
    // first.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, 20000);
    // $$ is the process number of the shell that runs the script, so this is the session itself
    // and not the sleep it started. Text that is not a number gives 0.
    const pid_t session = pid_t(readFile(pidFile).trimmed().toInt());
    // Must come before any use of the number: kill() takes 0 and negative values as groups of
    // processes, not as a single one.
    QVERIFY(session > 0);
    // Without this check a session that had ended by itself would pass the test.
    QVERIFY(!processHasEnded(session));

    ::kill(pid_t(program->processId()), SIGKILL);
    // SIGKILL cannot be caught, so the program gets no chance to close its session; the session
    // has to end without its help. The sleep of 20 seconds is longer than the 10 allowed below, so
    // once the program is gone promptly, a session that merely runs to its end comes too late.
    QVERIFY(program->waitForFinished(10000));
    QTRY_VERIFY_WITH_TIMEOUT(processHasEnded(session), 10000);
}

void CommandLineTest::dryRunPrintsNewNamesAndChangesNothing()
{
    ProgramSandbox sandbox;
    sandbox.addTemplate(QStringLiteral("Holiday"), holidayTemplate);
    sandbox.addRule(QStringLiteral("Titled"), titledRule);
    const QString first = writePhoto(sandbox.photos(), QStringLiteral("b.jpg"));
    writePhoto(sandbox.photos(), QStringLiteral("a.png"));

    // The template is asked for as "holiday" while the library holds "Holiday": the name is found
    // regardless of case. The photos are given as b, then a, so that numbering by name instead of
    // by argument would show.
    const ProgramResult result =
        sandbox.run({QStringLiteral("apply"), QStringLiteral("--template"), QStringLiteral("holiday"),
                     QStringLiteral("--rule"), QStringLiteral("Titled"), QStringLiteral("--dry-run"),
                     QStringLiteral("b.jpg"), QStringLiteral("a.png")});
    QCOMPARE(result.exitCode, 0);
    // In argument order, numbered as the batch would number them.
    QCOMPARE(result.standardOutput, QStringLiteral("b.jpg -> Harbour_at_dusk_001.jpg\n"
                                                   "a.png -> Harbour_at_dusk_002.png\n"));
    // Sorted by name, unlike the output above. The extra parentheses keep the comma inside the
    // list from being taken as a separator between macro arguments.
    QCOMPARE(fileNames(sandbox.photos()), (QStringList{QStringLiteral("a.png"), QStringLiteral("b.jpg")}));
    QCOMPARE(exifToolTag(first, QStringLiteral("XMP-dc:Title")), QString());
    QVERIFY(!QFileInfo::exists(sandbox.undoLogPath()));
}

// A template that computes values per photo: the dry run shows each photo's values, as lines or
// as JSON, and still changes nothing.
void CommandLineTest::dryRunPrintsComputedValues()
{
    REQUIRE_FIXTURES();
    ProgramSandbox sandbox;
    // One field for each case: a value computed from the photo, a token that yields nothing, and a
    // code to be replaced. In this raw string the JSON text "\\jd\\" stands for \jd\, a code
    // between backslashes.
    sandbox.addTemplate(QStringLiteral("Computed"),
                        R"({ "name": "Computed", "isFavorite": false, "fields": {
                               "XMP.Copyright": "(c) {taken:year} Ann Example",
                               "XMP.Title": "{metadata:NoSuchTag}",
                               "XMP.Creator": "\\jd\\" } })");
    sandbox.addRule(QStringLiteral("Taken"), R"({ "name": "Taken", "isFavorite": false, "pattern": "{taken:%Y}_{make}" })");
    writeFile(sandbox.documents() + QStringLiteral("/metadata_templates/code_replacements.tsv"), "jd\tJane Doe\n");
    const QString canon = copyFixture(QStringLiteral("Canon.jpg"), sandbox.photos());
    copyFixture(QStringLiteral("Nikon.jpg"), sandbox.photos());
    const QStringList arguments{QStringLiteral("apply"), QStringLiteral("--template"), QStringLiteral("Computed"),
                                QStringLiteral("--rule"), QStringLiteral("Taken"), QStringLiteral("--dry-run"),
                                QStringLiteral("Canon.jpg"), QStringLiteral("Nikon.jpg")};

    // This local variable hides the helper text() for the rest of the function, which is why the
    // JSON strings below are fetched with get<std::string>().
    const ProgramResult text = sandbox.run(arguments);
    QCOMPARE(text.exitCode, 0);
    // The fields come in the order of the template, not of the alphabet. The year differs from
    // photo to photo, 2003 and 2001, which shows that the values are computed for each one. The
    // empty title is still listed, so the user sees that it will not be written.
    QCOMPARE(text.standardOutput, QStringLiteral("Canon.jpg -> 2003_Canon.jpg\n"
                                                 "    XMP.Copyright: (c) 2003 Ann Example\n"
                                                 "    XMP.Title: (empty: nothing is written)\n"
                                                 "    XMP.Creator: Jane Doe\n"
                                                 "Nikon.jpg -> 2001_NIKON.jpg\n"
                                                 "    XMP.Copyright: (c) 2001 Ann Example\n"
                                                 "    XMP.Title: (empty: nothing is written)\n"
                                                 "    XMP.Creator: Jane Doe\n"));

    const ProgramResult json = sandbox.run(arguments + QStringList{QStringLiteral("--json")});
    QCOMPARE(json.exitCode, 0);
    const auto list = nlohmann::ordered_json::parse(json.standardOutput.toStdString());
    QCOMPARE(list.size(), size_t(2));
    QCOMPARE(QString::fromStdString(list[0]["path"].get<std::string>()), canon);
    QCOMPARE(list[0]["newName"].get<std::string>(), std::string("2003_Canon.jpg"));
    QCOMPARE(list[1]["values"]["XMP.Copyright"].get<std::string>(), std::string("(c) 2001 Ann Example"));
    // Comparing the dumped array as a whole proves that the title is the only empty field. The
    // next line adds that an empty field does not count as a warning.
    QCOMPARE(QString::fromStdString(list[1]["emptyFields"].dump()), QString("[\"XMP.Title\"]"));
    QCOMPARE(QString::fromStdString(list[1]["warnings"].dump()), QString("[]"));

    // This call has no --dry-run and no rule, and must end with 2 before anything is written. The
    // photo and the undo log are checked after it, so those checks cover all three runs.
    const ProgramResult alone = sandbox.run({QStringLiteral("apply"), QStringLiteral("--template"),
                                             QStringLiteral("Computed"), QStringLiteral("--json"),
                                             QStringLiteral("Canon.jpg")});
    QCOMPARE(alone.exitCode, 2);
    QCOMPARE(exifToolTag(canon, QStringLiteral("XMP-dc:Rights")), QString());
    QVERIFY(!QFileInfo::exists(sandbox.undoLogPath()));
}

void CommandLineTest::applyWritesRenamesAndLogs_data()
{
    // Both rows expect exactly the same result, so a template and a rule given as files must
    // behave like those in the library.
    QTest::addColumn<bool>("itemsAsFiles");
    QTest::newRow("library names") << false;
    QTest::newRow("item files") << true;
}

void CommandLineTest::applyWritesRenamesAndLogs()
{
    REQUIRE_FIXTURES();
    QFETCH(bool, itemsAsFiles);
    ProgramSandbox sandbox;
    QString templateArgument = QStringLiteral("Holiday");
    QString ruleArgument = QStringLiteral("Titled");
    if (itemsAsFiles) {
        // Files outside the library, given by path.
        templateArgument = sandbox.home() + QStringLiteral("/holiday.json");
        ruleArgument = sandbox.home() + QStringLiteral("/titled.json");
        writeFile(templateArgument, holidayTemplate);
        writeFile(ruleArgument, titledRule);
    } else {
        sandbox.addTemplate(QStringLiteral("Holiday"), holidayTemplate);
        sandbox.addRule(QStringLiteral("Titled"), titledRule);
    }
    const QString canon = copyFixture(QStringLiteral("Canon.jpg"), sandbox.photos());
    const QString nikon = copyFixture(QStringLiteral("Nikon.jpg"), sandbox.photos());

    const ProgramResult result = sandbox.run(
        {QStringLiteral("apply"), QStringLiteral("--template"), templateArgument, QStringLiteral("--rule"),
         ruleArgument, QStringLiteral("--mode"), QStringLiteral("merge"), canon, nikon});
    QCOMPARE(result.exitCode, 0);
    // The whole text is compared, so any further line, such as a warning, fails the test. The path
    // of the undo log is the last thing printed.
    QCOMPARE(result.standardOutput,
             QStringLiteral("Processed 2 photos: 2 metadata write(s), 2 rename(s).\nUndo log: ") +
                 sandbox.undoLogPath() + QLatin1Char('\n'));
    // Not a terminal: progress as plain lines, reading first, then applying.
    QCOMPARE(result.standardError,
             QStringLiteral("Reading 1/2: %1\nReading 2/2: %2\nApplying 1/2: %1\nApplying 2/2: %2\n")
                 .arg(canon, nikon));

    const QString renamedCanon = sandbox.photos() + QStringLiteral("/Harbour_at_dusk_001.jpg");
    const QString renamedNikon = sandbox.photos() + QStringLiteral("/Harbour_at_dusk_002.jpg");
    QCOMPARE(fileNames(sandbox.photos()), (QStringList{QStringLiteral("Harbour_at_dusk_001.jpg"),
                                                       QStringLiteral("Harbour_at_dusk_002.jpg")}));
    // Each photo is checked for a different field, which together covers both fields of the
    // template. The tags are read under the new names, so this also ties the written metadata to
    // the right file.
    QCOMPARE(exifToolTag(renamedCanon, QStringLiteral("XMP-dc:Title")), QStringLiteral("Harbour at dusk"));
    QCOMPARE(exifToolTag(renamedNikon, QStringLiteral("XMP-dc:Creator")), QStringLiteral("Ann Example"));
    // Merged: the camera's own tags are still there.
    QCOMPARE(exifToolTag(renamedCanon, QStringLiteral("IFD0:Make")), QStringLiteral("Canon"));

    const ordered_json log = ordered_json::parse(readFile(sandbox.undoLogPath()).toStdString());
    // The log holds the name from inside the JSON, "Holiday", also in the row where the template
    // was given by the path holiday.json.
    QCOMPARE(text(log["template"]), QStringLiteral("Holiday"));
    QCOMPARE(text(log["convention"]), QStringLiteral("Titled"));
    QCOMPARE(int(log["operations"].size()), 2);
    // The operations keep the order of the arguments, and the old and new paths are absolute. Undo
    // needs both: the new path to find the photo and the original one to put it back.
    QCOMPARE(text(log["operations"][0]["originalPath"]), canon);
    QCOMPARE(text(log["operations"][0]["newPath"]), renamedCanon);
    QCOMPARE(text(log["operations"][1]["originalPath"]), nikon);
    QCOMPARE(text(log["operations"][1]["newPath"]), renamedNikon);
}

void CommandLineTest::applyGoesOnPastBadPhotos()
{
    ProgramSandbox sandbox;
    sandbox.addTemplate(QStringLiteral("Holiday"), holidayTemplate);
    sandbox.addRule(QStringLiteral("Titled"), titledRule);
    writePhoto(sandbox.photos(), QStringLiteral("beach.jpg"));
    writeFile(sandbox.photos() + QStringLiteral("/notes.txt"), "not a photo");
    // A field the program refuses to write: one warning, the rest of the photo goes on.
    writeFile(sandbox.home() + QStringLiteral("/odd.json"), R"({ "name": "Odd",
      "fields": { "XMP.Title": "Harbour at dusk", "Caption<x": "y" } })");

    // The two unusable photos come first, so the program has to get past both before it reaches
    // the good one.
    const ProgramResult result = sandbox.run(
        {QStringLiteral("apply"), QStringLiteral("--template"), sandbox.home() + QStringLiteral("/odd.json"),
         QStringLiteral("--rule"), QStringLiteral("Titled"), QStringLiteral("gone.jpg"),
         QStringLiteral("notes.txt"), QStringLiteral("beach.jpg")});
    QCOMPARE(result.exitCode, 1);
    // The remaining photo gets 001 although it was the third argument: photos that were turned
    // away use up no number. The text file keeps its name.
    QCOMPARE(fileNames(sandbox.photos()),
             (QStringList{QStringLiteral("Harbour_at_dusk_001.jpg"), QStringLiteral("notes.txt")}));
    // The metadata write counts as done although one of its fields was refused.
    QVERIFY2(result.standardOutput.startsWith(
                 QLatin1String("Processed 1 photo: 1 metadata write(s), 1 rename(s).\n")),
             qPrintable(result.standardOutput));
    const QString errors = result.standardError;
    QVERIFY2(errors.contains(QStringLiteral("File not found: ") + sandbox.photos() +
                             QStringLiteral("/gone.jpg\n")),
             qPrintable(errors));
    QVERIFY(errors.contains(QStringLiteral("Not a supported photo (JPEG, PNG, HEIC, TIFF, WebP or camera RAW): ") +
                            sandbox.photos() + QStringLiteral("/notes.txt\n")));
    // One warning, for the refused field. The missing file and the text file are reported before
    // this and are not part of the count.
    QVERIFY(errors.contains(QLatin1String("Completed with 1 warning.\nFailed writing ")));
}

void CommandLineTest::applyWithoutExifToolStillRenames()
{
    ProgramSandbox sandbox;
    sandbox.addTemplate(QStringLiteral("Holiday"), holidayTemplate);
    sandbox.addRule(QStringLiteral("Titled"), titledRule);
    const QString photo = writePhoto(sandbox.photos(), QStringLiteral("beach.jpg"));
    // The folder is created and left empty, so the path is valid but leads to no ExifTool.
    const QString emptyBin = sandbox.home() + QStringLiteral("/bin");
    QDir().mkpath(emptyBin);
    sandbox.setPath(emptyBin);

    const ProgramResult result =
        sandbox.run({QStringLiteral("apply"), QStringLiteral("--template"), QStringLiteral("Holiday"),
                     QStringLiteral("--rule"), QStringLiteral("Titled"), photo});
    // Skipped metadata is a warning and not a failure, since the photo was still renamed.
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.standardError.contains(QLatin1String(
                 "Metadata engine unavailable. Renames will proceed, metadata writes skipped: Bad state: "
                 "No usable ExifTool binary found.")),
             qPrintable(result.standardError));
    QVERIFY(result.standardOutput.startsWith(
        QLatin1String("Processed 1 photo: 0 metadata write(s), 1 rename(s).")));
    const QString renamed = sandbox.photos() + QStringLiteral("/Harbour_at_dusk_001.jpg");
    QCOMPARE(fileNames(sandbox.photos()), QStringList{QStringLiteral("Harbour_at_dusk_001.jpg")});
    // The new name contains the title although the photo does not: the rule took it from the
    // template, so renaming works without reading or writing any metadata.
    QCOMPARE(exifToolTag(renamed, QStringLiteral("XMP-dc:Title")), QString());
}

void CommandLineTest::applyTakesDefaultsFromSettings()
{
    ProgramSandbox sandbox;
    sandbox.addTemplate(QStringLiteral("Holiday"), holidayTemplate);
    sandbox.addRule(QStringLiteral("Titled"), titledRule);
    // With a second rule in the library, the new name shows that the default was looked up by its
    // name and not simply taken because it was the only one.
    sandbox.addRule(QStringLiteral("Plain"), R"({ "name": "Plain", "pattern": "photo_{sequence:2}" })");
    // The setting uses its own word, "replaceAll", where the command line says "replace". Both
    // must be kept in mind when a mode is renamed.
    sandbox.writePreferences(R"({ "settings.default_convention_id": "Plain",
                                  "settings.merge_strategy": "replaceAll" })");
    const QString photo = writePhoto(sandbox.photos(), QStringLiteral("beach.jpg"));
    // Plants a keyword that the template does not mention, so that merging and replacing give
    // different results. Without -overwrite_original ExifTool would leave a backup copy in the
    // folder, and the file list below would no longer match.
    runExifTool({QStringLiteral("-overwrite_original"), QStringLiteral("-XMP-dc:Subject=sand"), photo});

    const ProgramResult result = sandbox.run(
        {QStringLiteral("apply"), QStringLiteral("--template"), QStringLiteral("Holiday"), photo});
    QCOMPARE(result.exitCode, 0);
    // The sequence of this rule has two digits, giving photo_01; the other rule would have given
    // Harbour_at_dusk_001.
    const QString renamed = sandbox.photos() + QStringLiteral("/photo_01.jpg");
    QCOMPARE(fileNames(sandbox.photos()), QStringList{QStringLiteral("photo_01.jpg")});
    QCOMPARE(exifToolTag(renamed, QStringLiteral("XMP-dc:Title")), QStringLiteral("Harbour at dusk"));
    // Replaced: the keyword that was there before is gone.
    QCOMPARE(exifToolTag(renamed, QStringLiteral("XMP-dc:Subject")), QString());
}

void CommandLineTest::applyReplacesDescriptiveMetadataOnly()
{
    REQUIRE_FIXTURES();
    ProgramSandbox sandbox;
    sandbox.addTemplate(QStringLiteral("Holiday"), holidayTemplate);
    sandbox.addRule(QStringLiteral("Titled"), titledRule);
    const QString canon = copyFixture(QStringLiteral("Canon.jpg"), sandbox.photos());
    // Has to be read before the run, because afterwards the photo no longer has this name. With -n
    // the values come as raw numbers, so differences are not lost in rounding for display.
    const QString cameraBefore = runExifTool({QStringLiteral("-s"), QStringLiteral("-n"), QStringLiteral("-Canon:all"),
                                              QStringLiteral("-ExifIFD:all"), canon})
                                     .standardOutput;
    // If the fixture had no user comment, the test could not show that it was removed.
    QVERIFY(cameraBefore.contains(QLatin1String("UserComment")));

    const ProgramResult result =
        sandbox.run({QStringLiteral("apply"), QStringLiteral("--template"), QStringLiteral("Holiday"),
                     QStringLiteral("--rule"), QStringLiteral("Titled"), QStringLiteral("--mode"),
                     QStringLiteral("replace-descriptive"), canon});
    QCOMPARE(result.exitCode, 0);
    const QString renamed = sandbox.photos() + QStringLiteral("/Harbour_at_dusk_001.jpg");
    QCOMPARE(exifToolTag(renamed, QStringLiteral("XMP-dc:Title")), QStringLiteral("Harbour at dusk"));
    // The maker notes and the exposure data as they were, the user comment gone.
    QString cameraExpected = cameraBefore;
    // Takes out the whole line, including its line break, and stops there, so that the lines
    // around it stay comparable.
    cameraExpected.remove(QRegularExpression(QStringLiteral("UserComment[^\n]*\n")));
    // The options must be the same as in the first call. For a single photo ExifTool prints no
    // file name above the tags, so the rename does not affect the comparison.
    QCOMPARE(runExifTool({QStringLiteral("-s"), QStringLiteral("-n"), QStringLiteral("-Canon:all"),
                          QStringLiteral("-ExifIFD:all"), renamed})
                 .standardOutput,
             cameraExpected);
}

void CommandLineTest::progressIsABarOnATerminal()
{
    if (QStandardPaths::findExecutable(QStringLiteral("script")).isEmpty())
        QSKIP("the 'script' program (util-linux) is needed to give the program a terminal");
    ProgramSandbox sandbox;
    sandbox.addTemplate(QStringLiteral("Holiday"), holidayTemplate);
    sandbox.addRule(QStringLiteral("Titled"), titledRule);
    // With four photos the bar of 24 characters grows by six at a time: 6 filled and 18 open after
    // the first, 24 filled after the last. Another number of photos would change the bars expected
    // below.
    for (int i = 1; i <= 4; ++i)
        writePhoto(sandbox.photos(), QStringLiteral("p%1.jpg").arg(i));

    const ProgramResult result = sandbox.runOnTerminal(
        {QStringLiteral("apply"), QStringLiteral("--template"), QStringLiteral("Holiday"),
         QStringLiteral("--rule"), QStringLiteral("Titled"), QStringLiteral("p1.jpg"),
         QStringLiteral("p2.jpg"), QStringLiteral("p3.jpg"), QStringLiteral("p4.jpg")});
    QCOMPARE(result.exitCode, 0);
    // On a terminal both streams arrive on the same screen, so the progress, which otherwise goes
    // to standard error, is found here together with the summary.
    const QString screen = result.standardOutput;
    // One line redrawn in place, filling up photo by photo, ended before the summary.
    QVERIFY2(screen.contains(QLatin1String("\rApplying [######..................] 1/4  p1.jpg")),
             qPrintable(screen));
    QVERIFY(screen.contains(QLatin1String("\rApplying [########################] 4/4  p4.jpg")));
    // This is the plain form used when the output is not a terminal; it must not appear in
    // addition to the bar.
    QVERIFY(!screen.contains(QLatin1String("Applying 1/4:")));
    // The terminal turns each line break into "\r\n". Finding one between the last photo and the
    // summary shows that the line of the bar was closed first, so the summary does not overwrite
    // it.
    QVERIFY(
        screen.contains(QLatin1String("p4.jpg\r\nProcessed 4 photos: 4 metadata write(s), 4 rename(s).")));
}

// The include below has to stay after the class: with Q_OBJECT in a .cpp file, that is where the
// generated code comes in through which Qt Test finds the slots by name.
QUILLMAR_TEST(CommandLineTest);
#include "command_line_test.moc"
