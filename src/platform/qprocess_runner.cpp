#include "platform/process_runner.h"

#include "utils/errors.h"

#include <QCoro/QCoroSignal>
#include <QProcess>

QCoro::Task<ProcessResult> QProcessRunner::run(QString program, QStringList arguments,
                                               QString workingDirectory)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QIODevice::ReadOnly);
    // Follow the state to its end instead of waiting for "started" and "finished": a program
    // that cannot be executed (missing, not a program) never sends either of them and would
    // leave the caller waiting forever.
    while (process.state() != QProcess::NotRunning)
        co_await qCoro(&process, &QProcess::stateChanged);
    if (process.error() == QProcess::FailedToStart || process.exitStatus() == QProcess::CrashExit)
        throw PlatformError(process.errorString());
    co_return ProcessResult{
        .exitCode = process.exitCode(),
        .standardOutput = QString::fromLocal8Bit(process.readAllStandardOutput()),
        .standardError = QString::fromLocal8Bit(process.readAllStandardError()),
    };
}
