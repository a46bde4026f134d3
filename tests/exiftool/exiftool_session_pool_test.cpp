/*
 * Runs the session pool against the installed ExifTool and judges it by counting process launches
 * instead of faking answers. Each test builds its own pool over a shared counting runner, in which
 * `starts` counts the long-lived session processes and `runs` the separate one-shot ones. Commands
 * reach a process through a lease taken from the pool. QCoro tasks begin running when they are
 * called, so several calls made before the first await compete for the pool at the same time.
 */
#include "services/exiftool_session_pool.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "utils/errors.h"

#include <QCoro/QCoroSignal>
#include <QFile>
#include <QThread>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <csignal>

using namespace testing_support;

namespace {

QString systemExifTool()
{
    // Empty when no exiftool is on the PATH; the tests need a real one.
    return QStandardPaths::findExecutable("exiftool");
}

// Real processes, counted; remembers the last program it started.
class CountingRunner final : public ProcessRunner {
public:
    QCoro::Task<ProcessResult> run(QString program, QStringList arguments, QString directory) override
    {
        // Counted before the await, so a launch that fails is counted too.
        ++runs;
        co_return co_await real.run(program, arguments, directory);
    }
    QCoro::Task<std::unique_ptr<RunningProcess>> start(QString program, QStringList arguments,
                                                        QString directory) override
    {
        ++starts;
        auto started = co_await real.start(program, arguments, directory);
        // Read while the process is still owned here; the co_return then hands ownership to the
        // caller. A start that throws leaves the previous id in place.
        lastStarted = started->processId();
        co_return started;
    }
    QProcessRunner real;
    int runs = 0;
    int starts = 0;
    qint64 lastStarted = 0;
};

// The photo path is taken by value so that the coroutine keeps its own copy while suspended. The
// pool is only referenced and must outlive the task. The lease lives in the coroutine frame, so it
// is held until the answer has arrived.
QCoro::Task<QString> fileNameThroughLease(ExifToolSessionPool& pool, QString photo)
{
    ExifToolSessionLease lease = co_await pool.acquire(systemExifTool());
    const QStringList arguments{"-s3", "-System:FileName", photo};
    const ProcessResult result = co_await lease.run(arguments);
    co_return result.standardOutput.trimmed();
}

} // namespace

class ExifToolSessionPoolTest : public QObject {
    Q_OBJECT

    TestPlatform test;
    // Shared with the pools, so a test can read the counts while a pool uses the runner.
    std::shared_ptr<CountingRunner> runner = std::make_shared<CountingRunner>();

    std::unique_ptr<ExifToolSessionPool> pool(int maxSessions,
                                              std::chrono::milliseconds timeLimit = std::chrono::seconds(60))
    {
        return std::make_unique<ExifToolSessionPool>(runner, linuxPlatformValues().exiftoolSessionArguments,
                                                     ExifToolSessionLimits{maxSessions, timeLimit});
    }

private slots:
    // Qt Test calls this before each test function, so the counts start from zero every time.
    void init() { runner = std::make_shared<CountingRunner>(); }

    void defaultLimitsFollowTheMachine()
    {
        const ExifToolSessionLimits limits;
        QVERIFY(limits.maxSessions >= 1 && limits.maxSessions <= 4);
        QVERIFY(limits.maxSessions <= std::max(1, QThread::idealThreadCount()));
        QCOMPARE(limits.commandTimeLimit, std::chrono::milliseconds(60000));
    }

    // Many reads at once share at most the allowed number of ExifTools, each answer its own.
    void manyReadsShareAFewSessions()
    {
        auto sessions = pool(2);
        QStringList expected;
        std::vector<QCoro::Task<QString>> reads;
        for (int i = 0; i < 12; ++i) {
            const QString name = QStringLiteral("photo %1.jpg").arg(i);
            expected << name;
            // Each read starts here, before any is awaited, so all twelve are pending together.
            reads.push_back(fileNameThroughLease(*sessions, writePhoto(test.root.path() + "/many", name)));
        }
        QStringList answers;
        // Awaited in the order of creation, so the comparison checks that each read got its own
        // answer, whichever session finished first.
        for (auto& read : reads)
            answers << awaitTask(std::move(read));
        QCOMPARE(answers, expected);
        QCOMPARE(runner->starts, 2);
        // Zero shows that no read fell back to a separate process.
        QCOMPARE(runner->runs, 0);
        QCOMPARE(sessions->sessionCount(), 2);

        // Later work reuses them.
        QCOMPARE(awaitTask(fileNameThroughLease(*sessions, writePhoto(test.root.path(), "later.jpg"))),
                 QStringLiteral("later.jpg"));
        QCOMPARE(runner->starts, 2);
    }

    // A few reads at once are not worth the start of a second ExifTool.
    void shortQueueKeepsOneSession()
    {
        // The limit is 2, as in the test with twelve reads, so the single start comes from the
        // short queue and not from the cap.
        auto sessions = pool(2);
        std::vector<QCoro::Task<QString>> reads;
        for (int i = 0; i < 5; ++i)
            reads.push_back(fileNameThroughLease(
                *sessions, writePhoto(test.root.path() + "/few", QStringLiteral("p%1.jpg").arg(i))));
        QStringList answers;
        for (auto& read : reads)
            answers << awaitTask(std::move(read));
        QCOMPARE(answers, (QStringList{"p0.jpg", "p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg"}));
        QCOMPARE(runner->starts, 1);
        QCOMPARE(sessions->sessionCount(), 1);
    }

    void leasesGoFirstComeFirstServed()
    {
        auto sessions = pool(1);
        QStringList order;
        // The captures belong to the lambda object and not to the coroutine frame, so `holder`
        // must stay alive until its tasks have finished.
        const auto holder = [&](QString name, int holdMs) -> QCoro::Task<> {
            ExifToolSessionLease lease = co_await sessions->acquire(systemExifTool());
            order << name;
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(holdMs);
            // Even a 0 ms timer fires only from the event loop, so each holder keeps its lease
            // across a suspension.
            co_await qCoro(&timer, &QTimer::timeout);
        };
        auto first = holder("first", 200);
        auto second = holder("second", 0);
        auto third = holder("third", 0);
        // Nothing has been awaited yet: the first holder got its lease within the call itself,
        // while the other two are waiting.
        QCOMPARE(order, QStringList{"first"});
        // Awaited in reverse, so that the expected order can only come from the pool's queue.
        awaitTask(std::move(third));
        awaitTask(std::move(second));
        awaitTask(std::move(first));
        QCOMPARE(order, (QStringList{"first", "second", "third"}));
    }

    // A command that runs past the time limit fails; the next one gets a new ExifTool.
    void sessionPastTheTimeLimitIsReplaced()
    {
        auto sessions = pool(1, std::chrono::seconds(1));
        ExifToolSessionLease lease = awaitTask(sessions->acquire(systemExifTool()));
        // ExifTool reads the photo "-" from its own input, which the session keeps open.
        QVERIFY_THROWS_EXCEPTION(PlatformError, awaitTask(lease.run({"-j", "-"})));
        // The same lease is used again: the replacement happens beneath it, without a new acquire.
        const ProcessResult after = awaitTask(lease.run({"-ver"}));
        QCOMPARE(after.exitCode, 0);
        QVERIFY(!after.standardOutput.trimmed().isEmpty());
        // One start for the command that timed out and one for "-ver".
        QCOMPARE(runner->starts, 2);
        QCOMPARE(sessions->sessionCount(), 1);
    }

    // An ExifTool killed between commands is noticed and replaced by the next command.
    void killedSessionIsReplaced()
    {
        auto sessions = pool(1);
        const QString photo = writePhoto(test.root.path() + "/killed", "a.jpg");
        QCOMPARE(awaitTask(fileNameThroughLease(*sessions, photo)), QStringLiteral("a.jpg"));
        // Saved now because the replacement overwrites lastStarted.
        const qint64 first = runner->lastStarted;
        QCOMPARE(::kill(pid_t(first), SIGKILL), 0);
        // Signal 0 only probes for the process. A killed child still answers until its parent has
        // reaped it, so this retries with the event loop running.
        QTRY_COMPARE_WITH_TIMEOUT(::kill(pid_t(first), 0), -1, 10000);

        QCOMPARE(awaitTask(fileNameThroughLease(*sessions, photo)), QStringLiteral("a.jpg"));
        QCOMPARE(runner->starts, 2);
        QVERIFY(runner->lastStarted != first);
        QCOMPARE(sessions->sessionCount(), 1);
    }

    // "$" and "@" cannot travel in a "#[CSTR]" line: such a command runs as a separate ExifTool,
    // with every byte intact.
    void argumentsNoLineCarriesRunSeparately()
    {
        auto sessions = pool(1);
        ExifToolSessionLease lease = awaitTask(sessions->acquire(systemExifTool()));
        // Also holds a backslash, a line break and a trailing space, which quoting or trimming
        // would damage.
        const QString text = QStringLiteral("costs $5 \\ at@home\nsecond line ");
        const ProcessResult result = awaitTask(lease.run({"-echo", text}));
        // "-echo" adds one line break of its own; the output is compared untrimmed so that the
        // trailing space counts.
        QCOMPARE(result.standardOutput, text + "\n");
        QCOMPARE(runner->runs, 1);
        // Taking the lease started no session either; with only this command sent, the count stays
        // at zero.
        QCOMPARE(runner->starts, 0);
    }

    // When the executable in use changes, sessions of the old one are not used again.
    void sessionsFollowTheExecutable()
    {
        auto sessions = pool(1);
        const QString photo = writePhoto(test.root.path() + "/moved", "a.jpg");
        QCOMPARE(awaitTask(fileNameThroughLease(*sessions, photo)), QStringLiteral("a.jpg"));
        const QString other = test.root.path() + "/other-exiftool";
        // The link leads to the same program, so only the path differs between the two sessions.
        QVERIFY(QFile::link(systemExifTool(), other));
        ExifToolSessionLease lease = awaitTask(sessions->acquire(other));
        const ProcessResult result = awaitTask(lease.run({"-s3", "-System:FileName", photo}));
        QCOMPARE(result.standardOutput, QStringLiteral("a.jpg\n"));
        QCOMPARE(runner->starts, 2);
        // Two starts but one session left: the old path's session gave up the only place.
        QCOMPARE(sessions->sessionCount(), 1);
    }
};

QUILLMAR_TEST(ExifToolSessionPoolTest);
#include "exiftool_session_pool_test.moc"
