#include "platform/process_runner.h"

#include "utils/errors.h"

#include <QCoro/QCoroProcess>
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
    if (!co_await qCoro(process).waitForStarted(-1))
        throw PlatformError(process.errorString());
    co_await qCoro(process).waitForFinished(-1);
    if (process.exitStatus() == QProcess::CrashExit)
        throw PlatformError(process.errorString());
    co_return ProcessResult{
        .exitCode = process.exitCode(),
        .standardOutput = QString::fromLocal8Bit(process.readAllStandardOutput()),
        .standardError = QString::fromLocal8Bit(process.readAllStandardError()),
    };
}
