#pragma once

#include "utils/errors.h"

#include <QCoro/QCoroTask>
#include <QString>

// How an awaited task ended.
struct TaskOutcome {
    bool failed = false;
    QString errorText;  // errorText() of the failure
};

// QCoro::waitFor never returns when the awaited task throws (its nested event loop is not
// quit), so tests of tasks that may fail wait through this wrapper instead.
inline QCoro::Task<TaskOutcome> captureOutcome(QCoro::Task<void> task)
{
    try {
        co_await task;
    } catch (const std::exception& error) {
        co_return TaskOutcome{true, errorText(error)};
    }
    co_return TaskOutcome{};
}

inline TaskOutcome waitForOutcome(QCoro::Task<void> task)
{
    return QCoro::waitFor(captureOutcome(std::move(task)));
}
