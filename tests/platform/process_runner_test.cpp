/*
 * Runs small shell scripts through QProcessRunner and pins how it reports their ends. run() gives
 * the whole result once the program is over, while start() gives a running program that the test
 * writes to, reads from and ends. A program that starts and then dies yields a result; one that
 * cannot start throws PlatformError from either call.
 */
#include "platform/process_runner.h"
#include "support/await_task.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "utils/errors.h"

#include <QCoro/QCoroSignal>
#include <QTemporaryDir>
#include <QTest>

using namespace testing_support;

class ProcessRunnerTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    // The tests share this runner and the folder above, which holds the scripts and is their
    // working directory.
    QProcessRunner runner;

private slots:
    // A program that runs and dies is a failed run with its output, not a program that could
    // not be run: callers go on with their next step.
    void programThatDiesGivesExitCodeAndOutput_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expectedOutput");
        QTest::addColumn<QString>("expectedErrorStart");

        // In the script $$ is the shell's own process number, so it kills itself after writing to
        // both streams.
        QTest::newRow("killed") << "echo partial; echo 'half a warning' >&2; kill -9 $$"
                                << "partial\n" << "half a warning\n";
        QTest::newRow("killed without a word") << "kill -9 $$" << "" << "";
        // The script writes no line end, but one is expected: the crash text has to begin on a
        // line of its own.
        QTest::newRow("aborted") << "printf 'no line end' >&2; kill -ABRT $$" << "" << "no line end\n";
    }

    void programThatDiesGivesExitCodeAndOutput()
    {
        QFETCH(QString, body);
        QFETCH(QString, expectedOutput);
        QFETCH(QString, expectedErrorStart);
        const QString program = writeScript(folder.path(), "dies", body);

        const ProcessResult result = awaitTask(runner.run(program, {}, folder.path()));
        QVERIFY(result.exitCode != 0);
        QCOMPARE(result.standardOutput, expectedOutput);
        QVERIFY2(result.standardError.startsWith(expectedErrorStart), qPrintable(result.standardError));
        // The platform's word for the crash ends the error output.
        const QString crash = result.standardError.mid(expectedErrorStart.size());
        // What is left after the program's own errors must be a single line without a line end.
        // For the silent script that is the whole error output.
        QVERIFY2(!crash.isEmpty() && !crash.contains('\n'), qPrintable(result.standardError));
    }

    void programThatCannotStartFails_data()
    {
        QTest::addColumn<bool>("keepRunning");
        QTest::newRow("run to its end") << false;
        QTest::newRow("kept running") << true;
    }

    void programThatCannotStartFails()
    {
        QFETCH(bool, keepRunning);
        const QString missing = folder.path() + "/missing-program";
        if (keepRunning)
            QVERIFY_THROWS_EXCEPTION(PlatformError, awaitTask(runner.start(missing, {}, folder.path())));
        else
            QVERIFY_THROWS_EXCEPTION(PlatformError, awaitTask(runner.run(missing, {}, folder.path())));
    }

    void runningProgramTalksAndEnds()
    {
        // Each line comes back on both streams. The loop ends when the input is closed, and only
        // then does the script reach its exit code 3.
        const QString program = writeScript(folder.path(), "echoes", "while IFS= read -r line; do\n"
                                                                      "  echo \"out:$line\"; echo \"err:$line\" >&2\n"
                                                                      "done\n"
                                                                      "exit 3");
        auto running = awaitTask(runner.start(program, {}, folder.path()));
        QVERIFY(running->isRunning());
        running->write("one\ntwo\n");
        QByteArray output;
        QByteArray errors;
        // Output can arrive in pieces, so each attempt adds what has come since the last one and
        // then compares the whole.
        QTRY_VERIFY_WITH_TIMEOUT((output += running->takeStandardOutput(), errors += running->takeStandardError(),
                                  output == "out:one\nout:two\n" && errors == "err:one\nerr:two\n"),
                                 10000);
        // Closing its input lets it end by itself, with its own exit code.
        running->stop(std::chrono::seconds(10));
        QVERIFY(!running->isRunning());
        QCOMPARE(running->exitCode(), 3);
        // An exit code other than 0 is not a crash: the text stays empty when the program ends by
        // itself.
        QCOMPARE(running->crashText(), QString());
    }

    void runningProgramThatIsKilledSaysSo()
    {
        // With exec the sleep takes the place of the shell, so the kill hits it directly and
        // leaves no child running.
        const QString program = writeScript(folder.path(), "waits", "exec sleep 60");
        auto running = awaitTask(runner.start(program, {}, folder.path()));
        running->kill();
        // Nothing waits between the two calls, so the program must already count as ended when
        // kill() returns.
        QVERIFY(!running->isRunning());
        QVERIFY(running->exitCode() != 0);
        QVERIFY(!running->crashText().isEmpty());
    }
};

QUILLMAR_TEST(ProcessRunnerTest);
#include "process_runner_test.moc"
