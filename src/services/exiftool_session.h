#pragma once

#include "platform/process_runner.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <deque>
#include <vector>
#include <memory>

// One ExifTool kept running ("-stay_open True -@ -"). Each command's standard output, standard
// error and exit status arrive exactly as from a separate ExifTool run: the output ends at
// "{ready<N>}", the error output at an "-echo4" marker carrying "${status}". Several commands may
// be in flight: each is sent at once and ExifTool runs them in the order sent, so a caller can
// queue the next photo's command while ExifTool still works on the previous one.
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

    // Runs one command; the arguments must fit (canCarry). The command is sent before the first
    // suspension, so commands started one after another run in that order. When ExifTool dies
    // during the command (or before it was reached),
    // the answer is a non-zero exit code with the output so far and the reason on the last line of
    // the error output. When it does not answer within the time limit it is ended and the
    // command fails with a PlatformError. Either way the session is over (isAlive() is false).
    QCoro::Task<ProcessResult> execute(QStringList arguments);

    bool isAlive() const;
    QString executable() const { return executable_; }
    qint64 processId() const;

private:
    // Suspends a command until ExifTool writes something, ends, an earlier command is answered,
    // or the deadline timer fires. It resumes from the event loop, never inside a signal of the
    // process.
    struct NextActivity {
        ExifToolSession& session;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> command) { session.waitingCommands_.push_back(command); }
        void await_resume() const noexcept {}
    };

    ExifToolSession(std::unique_ptr<RunningProcess> process, QString executable,
                    std::chrono::milliseconds timeLimit);
    void wakeCommand();
    ProcessResult deathAnswer(const QByteArray& standardOutput, const QByteArray& standardError);
    void finishFrontCommand();

    std::unique_ptr<RunningProcess> process_;
    qint64 processId_;
    QString executable_;
    std::chrono::milliseconds timeLimit_;
    // Marks this session's "-echo4" lines: no file or value can print it by chance.
    QString token_;
    // Command numbers start at a random value, so that no photo's metadata can print the line
    // that ends a command's output.
    qint64 firstNumber_ = 0;
    int commandCount_ = 0;
    bool ended_ = false;
    // Commands sent and not answered yet, in the order ExifTool runs them.
    std::deque<qint64> inFlight_;
    // Output not yet taken by a command: the front command's comes first.
    QByteArray standardOutput_;
    QByteArray standardError_;
    std::vector<std::coroutine_handle<>> waitingCommands_;
    bool wakeScheduled_ = false;
    QTimer deadline_;
    // Scheduled wake-ups are dropped with the session.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};
