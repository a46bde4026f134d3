#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

struct ProcessResult {
    int exitCode = 0;
    QString standardOutput;
    QString standardError;
};

// A program that keeps running while its caller writes to its standard input and reads its two
// output streams as they arrive. Dropping it ends the program.
class RunningProcess : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Queues bytes for the program's standard input.
    virtual void write(const QByteArray& bytes) = 0;
    // What the program has written since the previous call.
    virtual QByteArray takeStandardOutput() = 0;
    virtual QByteArray takeStandardError() = 0;
    virtual bool isRunning() const = 0;
    // Once it has ended: its exit code, and for a crash or kill the platform's text of it.
    virtual int exitCode() const = 0;
    virtual QString crashText() const = 0;
    virtual qint64 processId() const = 0;
    // Ends the program at once.
    virtual void kill() = 0;
    // Closes its standard input, gives it up to `grace` to end by itself, then kills it.
    virtual void stop(std::chrono::milliseconds grace) = 0;

signals:
    // New output arrived, or the program ended.
    void activity();
};

// Runs a program with an argument list (no shell) and collects its exit code and output.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // Runs the program to its end. Fails with a PlatformError only when it cannot be started; a
    // program that crashes or is killed gives a non-zero exit code, its output, and the
    // platform's text of the crash at the end of its standard error.
    virtual QCoro::Task<ProcessResult> run(QString program, QStringList arguments,
                                           QString workingDirectory) = 0;
    // Starts the program and hands it over running. Fails with a PlatformError when it cannot be
    // started. The program never outlives this one, not even when this one is killed.
    virtual QCoro::Task<std::unique_ptr<RunningProcess>> start(QString program, QStringList arguments,
                                                                QString workingDirectory) = 0;
};

class QProcessRunner final : public ProcessRunner {
public:
    QCoro::Task<ProcessResult> run(QString program, QStringList arguments,
                                   QString workingDirectory) override;
    QCoro::Task<std::unique_ptr<RunningProcess>> start(QString program, QStringList arguments,
                                                        QString workingDirectory) override;
};
