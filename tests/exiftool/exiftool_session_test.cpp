#include "services/exiftool_session.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "utils/errors.h"

#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/stat.h>

using namespace testing_support;

namespace {

QString systemExifTool()
{
    return QStandardPaths::findExecutable("exiftool");
}

// A command that never ends: ExifTool reads the photo "-" from its own input, which the session
// keeps open.
const QStringList neverEnding{"-j", "-"};

} // namespace

class ExifToolSessionTest : public QObject {
    Q_OBJECT

    TestPlatform test;

    std::unique_ptr<ExifToolSession> startSession(std::chrono::milliseconds timeLimit = std::chrono::seconds(60))
    {
        return awaitTask(ExifToolSession::start(*test.processes, systemExifTool(),
                                                linuxPlatformValues().exiftoolSessionArguments, QString(),
                                                timeLimit));
    }

private slots:
    // Each command of one session answers with the status, output and error output that a
    // separate ExifTool run of the same command gives.
    void commandsAnswerAsSeparateRuns()
    {
        const QString photo = writePhoto(test.root.path() + "/same", "photo.jpg");
        const QString missing = test.root.path() + "/same/missing.jpg";
        const QList<QStringList> commands{
            {"-ver"},
            {"-s", "-s", "-s", "-File:ImageWidth", "-File:ImageHeight", photo},
            {"-j", "-G1", missing},
            {"-overwrite_original_in_place", "-XMP-dc:Title=Kept", "-XMP:NoSuchTagHere=1", photo},
            {"-overwrite_original_in_place", "-EXIF:Flash=0", photo},
            {"-j", "-G1", "-XMP-dc:Title", photo, missing},
            {"-overwrite_original_in_place", "-XMP-dc:Title=Second", photo},
            {"-echo2", "to the error output", "-echo", "to the output", "-ver"},
        };
        auto session = startSession();
        for (const QStringList& command : commands) {
            const ProcessResult inSession = awaitTask(session->execute(command));
            const ProcessResult separate = awaitTask(test.processes->run(systemExifTool(), command, QString()));
            QCOMPARE(inSession.exitCode, separate.exitCode);
            QCOMPARE(inSession.standardOutput, separate.standardOutput);
            QCOMPARE(inSession.standardError, separate.standardError);
        }
        QVERIFY(session->isAlive());
    }

    // Commands sent one after another without waiting are answered in that order, each exactly
    // as a separate run of it, also when one answer's output holds a line like another's end.
    void commandsInFlightTogetherAnswerAsSeparateRuns()
    {
        const QString photo = writePhoto(test.root.path() + "/flight", "photo.jpg");
        const QString missing = test.root.path() + "/flight/missing.jpg";
        QCOMPARE(runExifTool({"-overwrite_original", "-XMP-dc:Description=x\n{ready2}\ny", photo}).exitCode, 0);
        const QList<QStringList> commands{
            {"-s", "-s", "-s", "-XMP-dc:Description", photo},
            {"-overwrite_original_in_place", "-XMP-dc:Title=Kept", "-XMP:NoSuchTagHere=1", photo},
            {"-j", "-G1", missing},
            {"-s", "-s", "-s", "-XMP-dc:Title", photo},
        };
        QList<ProcessResult> separate;
        const QString proof = test.root.path() + "/flight/proof.jpg";
        QVERIFY(QFile::copy(photo, proof));
        for (QStringList command : commands) {
            command.replaceInStrings(photo, proof);
            ProcessResult result = awaitTask(test.processes->run(systemExifTool(), command, QString()));
            result.standardOutput.replace(proof, photo);
            result.standardError.replace(proof, photo);
            separate << result;
        }

        auto session = startSession();
        std::vector<QCoro::Task<ProcessResult>> inFlight;
        for (const QStringList& command : commands)
            inFlight.push_back(session->execute(command));
        for (std::size_t index = 0; index < inFlight.size(); ++index) {
            const ProcessResult answer = awaitTask(std::move(inFlight[index]));
            QCOMPARE(answer.exitCode, separate[int(index)].exitCode);
            QCOMPARE(answer.standardOutput, separate[int(index)].standardOutput);
            QCOMPARE(answer.standardError, separate[int(index)].standardError);
        }
        QVERIFY(session->isAlive());
    }

    void statusAndWarningsArePerCommand()
    {
        const QString photo = writePhoto(test.root.path() + "/status", "photo.jpg");
        auto session = startSession();

        const ProcessResult failed = awaitTask(session->execute({"-j", test.root.path() + "/status/none.jpg"}));
        QCOMPARE(failed.exitCode, 1);
        QVERIFY2(failed.standardError.startsWith("Error: File not found - "), qPrintable(failed.standardError));

        // A bad tag among good ones: the file is written, status 0, and a warning.
        const ProcessResult warned =
            awaitTask(session->execute({"-overwrite_original_in_place", "-XMP-dc:Title=T", "-XMP:Nope=1", photo}));
        QCOMPARE(warned.exitCode, 0);
        QCOMPARE(warned.standardOutput, QStringLiteral("    1 image files updated\n"));
        QCOMPARE(warned.standardError, QStringLiteral("Warning: Tag 'XMP:Nope' is not defined\n"));

        // Nothing of the earlier commands leaks into the next one.
        const ProcessResult clean = awaitTask(session->execute({"-ver"}));
        QCOMPARE(clean.exitCode, 0);
        QCOMPARE(clean.standardError, QString());
        QCOMPARE(clean.standardOutput.trimmed(), awaitTask(test.processes->run(systemExifTool(), {"-ver"}, {}))
                                                     .standardOutput.trimmed());
    }

    // A named pipe given as a photo is answered at once: ExifTool does not open it.
    void namedPipeIsAnsweredAtOnce()
    {
        const QString pipe = test.root.path() + "/pipe.jpg";
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        auto session = startSession(std::chrono::seconds(30));
        const ProcessResult result = awaitTask(session->execute({"-j", "-G1", pipe}));
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.standardError, "Error: File not found - " + pipe + "\n");
        QVERIFY(session->isAlive());
    }

    // A command that does not answer within the time limit fails, and its ExifTool is ended.
    void commandPastTheTimeLimitEndsTheSession()
    {
        auto session = startSession(std::chrono::seconds(1));
        const qint64 process = session->processId();
        try {
            awaitTask(session->execute(neverEnding));
            QFAIL("a command that never ends answered");
        } catch (const PlatformError& error) {
            QCOMPARE(errorText(error), QStringLiteral("ExifTool did not answer within 1 seconds and was stopped"));
        }
        QVERIFY(!session->isAlive());
        QCOMPARE(::kill(pid_t(process), 0), -1);
        QVERIFY_THROWS_EXCEPTION(PlatformError, awaitTask(session->execute({"-ver"})));
    }

    // An ExifTool killed during a command answers that command like a run that died: a
    // non-zero exit code, and the reason as the last line of the error output.
    void killedDuringACommandAnswersWithExitCode()
    {
        auto session = startSession();
        const pid_t process = pid_t(session->processId());
        QTimer::singleShot(300, [process] { ::kill(process, SIGKILL); });
        const ProcessResult result = awaitTask(session->execute(neverEnding));
        QVERIFY(result.exitCode != 0);
        QCOMPARE(result.standardOutput, QString());
        QVERIFY2(!result.standardError.isEmpty() && !result.standardError.contains('\n'),
                 qPrintable(result.standardError));
        QVERIFY(!session->isAlive());
    }

    void sessionThatCannotStartFails()
    {
        QVERIFY_THROWS_EXCEPTION(PlatformError,
                                 awaitTask(ExifToolSession::start(*test.processes, test.root.path() + "/none",
                                                                  {"-stay_open", "True", "-@", "-"}, QString(),
                                                                  std::chrono::seconds(60))));
    }

    // Dropping a session ends its ExifTool.
    void endsWithItsOwner()
    {
        auto session = startSession();
        const pid_t process = pid_t(session->processId());
        QCOMPARE(::kill(process, 0), 0);
        session.reset();
        QCOMPARE(::kill(process, 0), -1);
    }
};

QUILLMAR_TEST(ExifToolSessionTest);
#include "exiftool_session_test.moc"
