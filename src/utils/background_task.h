#pragma once

#include "utils/work_pool.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// The result of work done on the thread pool: its value, or the exception it threw.
template <typename Result> struct BackgroundOutcome {
    std::optional<Result> value;
    std::exception_ptr error;

    // The value; re-throws the work's exception on the calling thread.
    Result take()
    {
        if (error)
            std::rethrow_exception(error);
        return std::move(*value);
    }
};

// Work running on the thread pool, awaited by a coroutine. Awaiting always suspends and resumes
// from the event loop, even when the work has already finished, so a caller never completes
// synchronously by accident (a holder that starts a load in its constructor still shows it
// loading).
template <typename Result> class BackgroundJob {
public:
    explicit BackgroundJob(QFuture<BackgroundOutcome<Result>> future) : future_(std::move(future)) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting)
    {
        auto* watcher = new QFutureWatcher<BackgroundOutcome<Result>>();
        QObject::connect(watcher, &QFutureWatcherBase::finished, [watcher, awaiting]() {
            watcher->deleteLater();
            awaiting.resume();
        });
        watcher->setFuture(future_);
    }
    BackgroundOutcome<Result> await_resume() { return future_.result(); }

private:
    QFuture<BackgroundOutcome<Result>> future_;
};

// Runs a self-contained piece of work (file reading and parsing that touches no shared state)
// on the program's work pool. A coroutine awaits the returned job and resumes on its own thread:
//
//   auto job = startInBackground([root] { return scan(root); });
//   auto outcome = co_await job;
//   co_return outcome.take();
//
// (The work is bound outside the co_await expression on purpose: g++ 12 destroys a temporary
// lambda passed to a coroutine inside co_await twice.)
template <typename Work, typename Result = std::invoke_result_t<Work>>
BackgroundJob<Result> startInBackground(Work work)
{
    auto promise = std::make_shared<QPromise<BackgroundOutcome<Result>>>();
    QFuture<BackgroundOutcome<Result>> future = promise->future();
    promise->start();
    workPool().start([promise, work = std::move(work)]() mutable {
        BackgroundOutcome<Result> outcome;
        try {
            outcome.value.emplace(work());
        } catch (...) {
            outcome.error = std::current_exception();
        }
        promise->addResult(std::move(outcome));
        promise->finish();
    });
    return BackgroundJob<Result>(std::move(future));
}
