#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

struct ProcessResult {
    int exitCode = 0;
    QString standardOutput;
    QString standardError;
};

// Runs a program with an argument list (no shell) and collects its exit code and output.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // Fails with a PlatformError when the program cannot be started or crashes.
    virtual QCoro::Task<ProcessResult> run(QString program, QStringList arguments,
                                           QString workingDirectory) = 0;
};

class QProcessRunner final : public ProcessRunner {
public:
    QCoro::Task<ProcessResult> run(QString program, QStringList arguments,
                                   QString workingDirectory) override;
};
