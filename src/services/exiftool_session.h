#pragma once

#include "platform/process_runner.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <memory>

// One ExifTool kept running ("-stay_open True -@ -") that runs commands one at a time. Each
// command's standard output, standard error and exit status arrive exactly as from a separate
// ExifTool run: the output ends at "{ready<N>}", the error output at an "-echo4" marker carrying
// "${status}".
class ExifToolSession {
public:
    // Starts ExifTool with the session arguments; fails with a PlatformError when it cannot start.
    static QCoro::Task<std::unique_ptr<ExifToolSession>> start(ProcessRunner& runner, QString executable,
                                                               QStringList sessionArguments,
                                                               QString workingDirectory,
                                                               std::chrono::milliseconds timeLimit);
    // Asks ExifTool to finish and end; ends it when it does not.
    ~ExifToolSession();
    ExifToolSession(const ExifToolSession&) = delete;
    ExifToolSession& operator=(const ExifToolSession&) = delete;

    // Whether every argument fits on one input line (see exifToolArgumentLine).
    static bool canCarry(const QStringList& arguments);

    // Runs one command; the arguments must fit (canCarry). When ExifTool dies during the command,
    // the answer is a non-zero exit code with the output so far and the reason on the last line of
    // the error output. When it does not answer within the time limit it is ended and the
    // command fails with a PlatformError. Either way the session is over (isAlive() is false).
    QCoro::Task<ProcessResult> execute(QStringList arguments);

    bool isAlive() const;
    QString executable() const { return executable_; }
    qint64 processId() const;

private:
    // Suspends the running command until ExifTool writes something, ends, or the deadline timer
    // fires. It resumes from the event loop, never inside a signal of the process.
    struct NextActivity {
        ExifToolSession& session;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> command) { session.waitingCommand_ = command; }
        void await_resume() const noexcept {}
    };

    ExifToolSession(std::unique_ptr<RunningProcess> process, QString executable,
                    std::chrono::milliseconds timeLimit);
    void wakeCommand();
    ProcessResult deathAnswer(const QByteArray& standardOutput, const QByteArray& standardError);

    std::unique_ptr<RunningProcess> process_;
    qint64 processId_;
    QString executable_;
    std::chrono::milliseconds timeLimit_;
    // Marks this session's "-echo4" lines: no file or value can print it by chance.
    QString token_;
    int commandCount_ = 0;
    bool ended_ = false;
    std::coroutine_handle<> waitingCommand_;
    bool wakeScheduled_ = false;
    QTimer deadline_;
    // Scheduled wake-ups are dropped with the session.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};
