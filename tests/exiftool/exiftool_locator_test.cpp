/*
 * Checks how the service picks the ExifTool it runs: the executable beside the program, one named
 * by the system search, or one unpacked from the program's resources. Each test sets platform
 * values on a Locator, takes a service from it and asks for the chosen path. Shell scripts stand
 * in for ExifTool and for the Windows search command, so Windows values are tested with real
 * processes on a system that has /bin/sh. Two tests need a real ExifTool on the PATH instead.
 */
#include "services/exiftool_service.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "utils/errors.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

using namespace testing_support;

namespace {

// The tests compare these texts whole, so a change of wording in the service must be repeated
// here.
const QString windowsFailureMessage = QStringLiteral(
    "No usable ExifTool binary found. For Windows, provide either a standalone exiftool.exe OR the "
    "standard exiftool.exe + exiftool_files/ package under assets/tools/windows/, then rebuild. or "
    "install ExifTool on your system PATH.");
const QString linuxFailureMessage =
    QStringLiteral("No usable ExifTool binary found. For Linux, provide either a standalone exiftool OR the "
                   "standard exiftool + exiftool_files/ package under assets/tools/linux/, then rebuild. or "
                   "install ExifTool on your system PATH.");

// A fake ExifTool that answers "-ver" and echoes its working directory and arguments otherwise.
const QString workingFakeBody = QStringLiteral("if [ \"$1\" = \"-ver\" ]; then echo 99.9; exit 0; fi\n"
                                               "pwd\n"
                                               "for a in \"$@\"; do echo \"arg:$a\"; done");

// One test folder with fake directories and bundle, real processes, and chosen platform values.
struct Locator {
    TestPlatform test;
    // Set this before calling service(), which copies it: a later change does not reach a service
    // already made.
    PlatformValues values;

    // Windows values whose system search runs a fake "where" script with the given body.
    static PlatformValues windowsWithSearch(const QString& folder, const QString& searchBody)
    {
        PlatformValues values = windowsPlatformValues();
        // The script receives the searched name as "$1", so a body can answer one name and refuse
        // another.
        values.systemSearchCommand = writeScript(folder, "where", searchBody);
        return values;
    }

    QString binDir() const { return test.directories->executableDir(); }
    QString path(const QString& name) const { return test.root.path() + "/" + name; }

    std::unique_ptr<ExifToolService> service() const
    {
        Platform platform = test.platform();
        platform.values = values;
        return std::make_unique<ExifToolService>(MetadataTagMapper(), platform);
    }
};

QString ensure(ExifToolService& service)
{
    return awaitTask(service.ensureBinaryReady());
}

// Runs ensureBinaryReady and returns the failure's text ("" when it succeeded).
QString ensureFailure(ExifToolService& service)
{
    // An empty result means success, so a test that expects a failure must first check that the
    // text is not empty.
    try {
        ensure(service);
    } catch (const std::exception& error) {
        return errorText(error);
    }
    return QString();
}

} // namespace

class ExifToolLocatorTest : public QObject {
    Q_OBJECT

private slots:
    void systemExifToolIsFoundAndRuns()
    {
        Locator locator;
        // Linux values search the real PATH, so this test needs an installed ExifTool and must
        // agree with Qt's own lookup.
        locator.values = linuxPlatformValues();
        auto service = locator.service();
        const QString path = ensure(*service);
        QCOMPARE(path, QStandardPaths::findExecutable("exiftool"));
        const ProcessResult result = awaitTask(service->run({"-ver"}));
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(QRegularExpression("^\\d+\\.\\d+\\s*$").match(result.standardOutput).hasMatch(),
                 qPrintable(result.standardOutput));
    }

    void usableSideBySideExecutableWins()
    {
        Locator locator;
        // A search that would be noticed: it leaves a mark when it runs.
        locator.values = Locator::windowsWithSearch(locator.test.root.path(),
                                                    "touch '" + locator.path("searched") + "'; exit 1");
        const QString sideBySide = writeFakeExifTool(locator.binDir(), "exiftool.exe", workingFakeBody);
        auto service = locator.service();
        QCOMPARE(ensure(*service), sideBySide);
        // The missing mark shows that the search did not run at all, not just that its answer
        // lost.
        QVERIFY(!QFile::exists(locator.path("searched")));
    }

    void unusableSideBySideExecutableIsSkipped_data()
    {
        QTest::addColumn<QByteArray>("script");
        // Both marker scripts would answer "-ver" with 1.0 and exit with 0, so only the marker
        // text can rule them out.
        QTest::newRow("placeholder marker") << QByteArray("#!/bin/sh\n# PLACEHOLDER_BINARY\necho 1.0\n");
        // The bytes ff fe are not valid UTF-8, so the marker must be found without relying on
        // well-formed text.
        QTest::newRow("placeholder marker among non-ASCII bytes")
            << QByteArray("#!/bin/sh\n# \xff\xfePLACEHOLDER_BINARY\xc3\xa9\necho 1.0\n");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("non-zero exit for -ver") << QByteArray("#!/bin/sh\nexit 3\n");
        QTest::newRow("not a program") << QByteArray("just some text\n");
    }

    void unusableSideBySideExecutableIsSkipped()
    {
        QFETCH(QByteArray, script);
        Locator locator;
        const QString systemPath = writeFakeExifTool(locator.path("system"), "exiftool.exe", workingFakeBody);
        locator.values = Locator::windowsWithSearch(locator.test.root.path(), "echo '" + systemPath + "'");
        const QString sideBySide = locator.binDir() + "/exiftool.exe";
        writeFile(sideBySide, script);
        // With the execute bit set, the file is turned down for its content or its behaviour and
        // not for missing permission.
        QFile::setPermissions(sideBySide, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        auto service = locator.service();
        QCOMPARE(ensure(*service), systemPath);
    }

    void systemSearchTakesFirstLine_data()
    {
        QTest::addColumn<QString>("searchBody");
        QTest::addColumn<QString>("expected");
        QTest::newRow("several lines") << "printf '/opt/one/exiftool.exe\\n/opt/two/exiftool.exe\\n'"
                                       << "/opt/one/exiftool.exe";
        // There are two layers of escapes: the shell receives C:\\Tools and printf prints
        // C:\Tools. The carriage return before each line break must not stay on the path.
        QTest::newRow("windows line ends")
            << "printf 'C:\\\\Tools\\\\exiftool.exe\\r\\nD:\\\\exiftool.exe\\r\\n'"
            << "C:\\Tools\\exiftool.exe";
        QTest::newRow("surrounding blank space")
            << "printf '\\r\\n   /opt/spaced/exiftool.exe  \\r\\n/opt/two\\r\\n'"
            << "/opt/spaced/exiftool.exe";
        // "exiftool.exe" comes first and gets exit code 1; the search then goes on to "exiftool".
        QTest::newRow("first name not found, second found")
            << "if [ \"$1\" = exiftool ]; then echo /opt/second/exiftool; exit 0; fi; exit 1"
            << "/opt/second/exiftool";
        // For the first two names this script prints nothing but still exits with 0, because an
        // "if" without a match succeeds. Exit code 0 alone therefore must not count as found.
        QTest::newRow("empty output skips the name")
            << "if [ \"$1\" = 'exiftool(-k).exe' ]; then echo '/opt/k/exiftool(-k).exe'; fi"
            << "/opt/k/exiftool(-k).exe";
    }

    void systemSearchTakesFirstLine()
    {
        QFETCH(QString, searchBody);
        QFETCH(QString, expected);
        Locator locator;
        locator.values = Locator::windowsWithSearch(locator.test.root.path(), searchBody);
        auto service = locator.service();
        // The found path is taken as it is, without checking it.
        QCOMPARE(ensure(*service), expected);
    }

    void systemSearchPassesEachNameAlone()
    {
        Locator locator;
        const QString log = locator.path("names.log");
        // Logs the argument count and the name for each call; exit code 1 makes the search go on
        // through all its names. The "1:" at the start of each expected line means one name per
        // call, and the order of the lines fixes the search order.
        locator.values =
            Locator::windowsWithSearch(locator.test.root.path(), "echo \"$#:$1\" >> '" + log + "'; exit 1");
        auto service = locator.service();
        QVERIFY(!ensureFailure(*service).isEmpty());
        QCOMPARE(QString::fromUtf8(readFile(log)),
                 QStringLiteral("1:exiftool.exe\n1:exiftool\n1:exiftool(-k).exe\n"));
    }

    void foundPathThatDoesNotRunFailsAtFirstCommand()
    {
        Locator locator;
        const QString missing = locator.path("nowhere/exiftool.exe");
        locator.values = Locator::windowsWithSearch(locator.test.root.path(), "echo '" + missing + "'");
        auto service = locator.service();
        // This succeeds because a searched path is not tested; the missing program comes to light
        // when run tries to start it.
        QCOMPARE(ensure(*service), missing);
        QVERIFY_THROWS_EXCEPTION(PlatformError, awaitTask(service->run({"-ver"})));
    }

    void searchCommandThatCannotStartFails()
    {
        Locator locator;
        locator.values = windowsPlatformValues();
        locator.values.systemSearchCommand = locator.path("missing/where");
        auto service = locator.service();
        const QString failure = ensureFailure(*service);
        QVERIFY(!failure.isEmpty());
        // "Bad state: " marks the StateError that reports that no ExifTool was found. A search
        // command that cannot start must be told apart from that.
        QVERIFY2(!failure.startsWith("Bad state: "), qPrintable(failure));
    }

    void vanishedCachedExecutableIsForgotten()
    {
        Locator locator;
        const QString systemPath = writeFakeExifTool(locator.path("system"), "exiftool.exe", workingFakeBody);
        locator.values = Locator::windowsWithSearch(locator.test.root.path(), "echo '" + systemPath + "'");
        const QString sideBySide = writeFakeExifTool(locator.binDir(), "exiftool.exe", workingFakeBody);
        auto service = locator.service();
        QCOMPARE(ensure(*service), sideBySide);
        QCOMPARE(ensure(*service), sideBySide);

        QVERIFY(QFile::remove(sideBySide));
        // With the file gone the cached path no longer holds, so the choice is made again and
        // reaches the search.
        QCOMPARE(ensure(*service), systemPath);
        const ProcessResult result = awaitTask(service->run({"-j"}));
        // The fake's first line is its working directory, which is the folder of the executable in
        // use, so it tells which of the two fakes ran.
        QVERIFY2(result.standardOutput.startsWith(locator.path("system") + "\n"),
                 qPrintable(result.standardOutput));
    }

    void runPassesArgumentsWithoutShellInExecutableFolder()
    {
        Locator locator;
        locator.values = Locator::windowsWithSearch(locator.test.root.path(), "exit 1");
        // The "-ver" branch exits before the added lines, so the fake passes as usable and yet
        // ends real commands with 7.
        writeFakeExifTool(locator.binDir(), "exiftool.exe", workingFakeBody + "\necho problem >&2\nexit 7");
        auto service = locator.service();
        // A shell would split, expand or drop several of these. Each must arrive as one argument,
        // the empty one included, which the fake prints as a bare "arg:".
        const QStringList arguments{"-j", "two words", "$HOME", "a'b\"c", "*", ""};
        const ProcessResult result = awaitTask(service->run(arguments));
        // A non-zero exit code is a result, not a failure.
        QCOMPARE(result.exitCode, 7);
        QCOMPARE(result.standardError, QStringLiteral("problem\n"));
        // Resolves links in the path, as the process may report its folder by its real location.
        QStringList expected{QDir(locator.binDir()).canonicalPath()};
        for (const QString& argument : arguments)
            expected << "arg:" + argument;
        QCOMPARE(result.standardOutput, expected.join("\n") + "\n");
    }

    void noUsableExifToolFailsWithAdvice_data()
    {
        QTest::addColumn<bool>("windows");
        QTest::addColumn<QByteArray>("bundledExecutable"); // empty: no bundle at all
        QTest::addColumn<QString>("expected");
        const QByteArray placeholder = "PLACEHOLDER_BINARY: build with a real ExifTool.";
        QTest::newRow("windows, placeholder only") << true << placeholder << windowsFailureMessage;
        QTest::newRow("linux, placeholder only") << false << placeholder << linuxFailureMessage;
        QTest::newRow("windows, empty bundle") << true << QByteArray() << windowsFailureMessage;
        // Unpacked and tried, but exit code 1 for "-ver" rejects it, so the outcome is the same as
        // with no bundle.
        QTest::newRow("windows, bundled program does not run")
            << true << QByteArray("#!/bin/sh\nexit 1\n") << windowsFailureMessage;
    }

    void noUsableExifToolFailsWithAdvice()
    {
        QFETCH(bool, windows);
        QFETCH(QByteArray, bundledExecutable);
        QFETCH(QString, expected);
        Locator locator;
        if (windows) {
            locator.values = Locator::windowsWithSearch(locator.test.root.path(), "exit 1");
        } else {
            locator.values = linuxPlatformValues();
            // A name that no PATH should hold, because the machine running the test may have
            // ExifTool installed.
            locator.values.systemSearchNames = {"quillmar-no-such-exiftool"};
        }
        // The asset path comes from the platform values chosen above, so those have to be set
        // first.
        if (!bundledExecutable.isEmpty())
            locator.test.resources->add(locator.values.assetPath(), bundledExecutable);
        auto service = locator.service();
        try {
            ensure(*service);
            QFAIL("ensureBinaryReady succeeded without any ExifTool");
        } catch (const StateError& error) {
            QCOMPARE(error.message(), expected);
            // errorText adds the "Bad state: " prefix, which message() leaves out.
            QCOMPARE(errorText(error), "Bad state: " + expected);
        }
        // A failed search leaves nothing cached: run fails the same way.
        QVERIFY_THROWS_EXCEPTION(StateError, awaitTask(service->run({"-ver"})));
    }

    void bundledRealExifToolIsUnpackedAndReads()
    {
        // The system's ExifTool script as the bundle's content (its modules are on Perl's path).
        Locator locator;
        locator.values = linuxPlatformValues();
        locator.values.systemSearchNames = {"quillmar-no-such-exiftool"};
        const QByteArray script = readFile(QStandardPaths::findExecutable("exiftool"));
        QVERIFY(!script.isEmpty());
        locator.test.resources->add("assets/tools/linux/exiftool", script);
        auto service = locator.service();
        // The "assets" part of the resource path is dropped: "assets/tools/linux/exiftool" lands
        // in "tools/linux" below the support folder.
        const QString unpacked = locator.test.directories->applicationSupportDir() + "/tools/linux/exiftool";
        QCOMPARE(ensure(*service), unpacked);
        // The bundle was given bytes without permissions, so unpacking has to set the execute bit
        // itself.
        QVERIFY(QFileInfo(unpacked).isExecutable());
        const QString photo = writePhoto(locator.test.root.path(), "photo.png");
        const TextMap metadata = awaitTask(service->readMetadata(photo));
        QCOMPARE(metadata.at("System:FileName"), QStringLiteral("photo.png"));
    }

    void bundleIsUnpackedOnceAndRuns()
    {
        Locator locator;
        locator.values = Locator::windowsWithSearch(locator.test.root.path(), "exit 1");
        auto& bundle = *locator.test.resources;
        bundle.add("assets/tools/windows/exiftool.exe", fakeExifToolScript(workingFakeBody));
        bundle.add("assets/tools/windows/exiftool_files/lib/Image/Tool.pm", "package Tool; 1;\n");
        bundle.add("assets/tools/other/unrelated.txt", "not unpacked");
        // Shares its first letters with "windows", so a match on the bare prefix would wrongly
        // unpack it.
        bundle.add("assets/tools/windowsish/file.txt", "not unpacked either");

        const QString target = locator.test.directories->applicationSupportDir() + "/tools/windows";
        auto first = locator.service();
        QCOMPARE(ensure(*first), target + "/exiftool.exe");
        const QString module = target + "/exiftool_files/lib/Image/Tool.pm";
        QCOMPARE(readFile(module), QByteArray("package Tool; 1;\n"));
        QVERIFY(!QFile::exists(locator.test.directories->applicationSupportDir() + "/tools/other"));
        QCOMPARE(QDir(target).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 (QStringList{"exiftool.exe", "exiftool_files"}));

        // Same size: left as it is. Different size: written again.
        writeFile(module, "PACKAGE TOOL; 1;\n");
        // The module above changed only in letter case, 17 bytes before and after, so it is not
        // written again. This script is shorter than the bundled one and would pass the "-ver"
        // check with its 1.0, so the size is what gives it away.
        writeFile(target + "/exiftool.exe", "#!/bin/sh\necho 1.0\n");
        // A new service has no cached path and so goes through unpacking again.
        auto second = locator.service();
        QCOMPARE(ensure(*second), target + "/exiftool.exe");
        QCOMPARE(readFile(module), QByteArray("PACKAGE TOOL; 1;\n"));
        QCOMPARE(readFile(target + "/exiftool.exe"), fakeExifToolScript(workingFakeBody));
        const ProcessResult result = awaitTask(second->run({"x"}));
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.standardOutput.endsWith("arg:x\n"));
    }
};

QUILLMAR_TEST(ExifToolLocatorTest);
#include "exiftool_locator_test.moc"
