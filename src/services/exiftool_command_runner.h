#pragma once

#include "platform/process_runner.h"

#include <QCoro/QCoroTask>
#include <QStringList>

// Runs one ExifTool command and answers with its exit status, standard output and standard error,
// as a separate ExifTool run would. A non-zero exit status is an answer, not a failure; failures
// are for an ExifTool that cannot be run at all or does not answer in time.
class ExifToolCommandRunner {
public:
    virtual ~ExifToolCommandRunner() = default;
    virtual QCoro::Task<ProcessResult> run(QStringList arguments) = 0;
};
