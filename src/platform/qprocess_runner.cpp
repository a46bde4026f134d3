#include "platform/process_runner.h"

#include "utils/errors.h"

#include <QCoro/QCoroSignal>
#include <QProcess>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// Stands for the exit code of a program that crashed or was killed: it has none of its own.
constexpr int crashExitCode = -1;

// Children of this program end with it, also when it is killed or crashes.
void endWithThisProgram(QProcess& process)
{
#ifdef Q_OS_LINUX
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // This program may have ended before the line above took effect.
        if (::getppid() != parent)
            ::_exit(127);
    });
#else
    Q_UNUSED(process);
#endif
}

#ifdef Q_OS_WIN
// A job whose processes Windows ends when its last handle closes, that is when this program ends
// in whatever way.
HANDLE killOnCloseJob()
{
    static const HANDLE job = [] {
        const HANDLE created = CreateJobObjectW(nullptr, nullptr);
        if (created) {
            JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
            limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
            SetInformationJobObject(created, JobObjectExtendedLimitInformation, &limits, sizeof(limits));
        }
        return created;
    }();
    return job;
}
#endif

// Called once the program runs (Windows has no hook before that).
void tieToThisProgram(const QProcess& process)
{
#ifdef Q_OS_WIN
    const HANDLE job = killOnCloseJob();
    const HANDLE child = OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, DWORD(process.processId()));
    if (job && child)
        AssignProcessToJobObject(job, child);
    if (child)
        CloseHandle(child);
#else
    Q_UNUSED(process);
#endif
}

void prepare(QProcess& process, const QString& program, const QStringList& arguments,
             const QString& workingDirectory)
{
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    endWithThisProgram(process);
}

bool crashed(const QProcess& process)
{
    return process.exitStatus() == QProcess::CrashExit;
}

// The crash text on a line of its own after the program's error output.
QString withCrashText(QString standardError, const QString& crashText)
{
    if (!standardError.isEmpty() && !standardError.endsWith(QLatin1Char('\n')))
        standardError += QLatin1Char('\n');
    return standardError + crashText;
}

class QRunningProcess final : public RunningProcess {
public:
    QRunningProcess()
    {
        connect(&process_, &QProcess::readyReadStandardOutput, this, &RunningProcess::activity);
        connect(&process_, &QProcess::readyReadStandardError, this, &RunningProcess::activity);
        connect(&process_, &QProcess::finished, this, &RunningProcess::activity);
    }

    ~QRunningProcess() override
    {
        process_.disconnect(this);
        kill();
    }

    QProcess& process() { return process_; }

    void write(const QByteArray& bytes) override { process_.write(bytes); }
    QByteArray takeStandardOutput() override { return process_.readAllStandardOutput(); }
    QByteArray takeStandardError() override { return process_.readAllStandardError(); }
    bool isRunning() const override { return process_.state() != QProcess::NotRunning; }
    int exitCode() const override { return crashed(process_) ? crashExitCode : process_.exitCode(); }
    QString crashText() const override { return crashed(process_) ? process_.errorString() : QString(); }
    qint64 processId() const override { return process_.processId(); }

    void kill() override
    {
        if (!isRunning())
            return;
        process_.kill();
        process_.waitForFinished(5000);
    }

    void stop(std::chrono::milliseconds grace) override
    {
        if (!isRunning())
            return;
        process_.closeWriteChannel();
        if (!process_.waitForFinished(int(grace.count())))
            kill();
    }

private:
    QProcess process_;
};

} // namespace

QCoro::Task<ProcessResult> QProcessRunner::run(QString program, QStringList arguments,
                                               QString workingDirectory)
{
    QProcess process;
    prepare(process, program, arguments, workingDirectory);
    process.start(QIODevice::ReadOnly);
    if (process.state() == QProcess::Running)
        tieToThisProgram(process);
    // Follow the state to its end instead of waiting for "started" and "finished": a program
    // that cannot be executed (missing, not a program) never sends either of them and would
    // leave the caller waiting forever.
    while (process.state() != QProcess::NotRunning)
        co_await qCoro(&process, &QProcess::stateChanged);
    if (process.error() == QProcess::FailedToStart)
        throw PlatformError(process.errorString());
    const QString standardOutput = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString standardError = QString::fromLocal8Bit(process.readAllStandardError());
    if (crashed(process)) {
        // It ran and died (killed, crashed): a failed run like any other, not a failure to run.
        co_return ProcessResult{
            .exitCode = crashExitCode,
            .standardOutput = standardOutput,
            .standardError = withCrashText(standardError, process.errorString()),
        };
    }
    co_return ProcessResult{
        .exitCode = process.exitCode(),
        .standardOutput = standardOutput,
        .standardError = standardError,
    };
}

QCoro::Task<std::unique_ptr<RunningProcess>> QProcessRunner::start(QString program, QStringList arguments,
                                                                    QString workingDirectory)
{
    auto running = std::make_unique<QRunningProcess>();
    QProcess& process = running->process();
    prepare(process, program, arguments, workingDirectory);
    process.start(QIODevice::ReadWrite);
    while (process.state() == QProcess::Starting)
        co_await qCoro(&process, &QProcess::stateChanged);
    if (process.state() != QProcess::Running)
        throw PlatformError(process.errorString());
    tieToThisProgram(process);
    co_return std::unique_ptr<RunningProcess>(std::move(running));
}
