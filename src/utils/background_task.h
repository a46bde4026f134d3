#pragma once

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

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

// Runs a self-contained piece of work (file reading and parsing that touches no shared state)
// on the global thread pool. A coroutine awaits the returned future and resumes on its own
// thread:
//
//   auto future = startInBackground([root] { return scan(root); });
//   auto outcome = co_await future;
//   co_return outcome.take();
//
// (The work is bound outside the co_await expression on purpose: g++ 12 destroys a temporary
// lambda passed to a coroutine inside co_await twice.)
template <typename Work, typename Result = std::invoke_result_t<Work>>
QFuture<BackgroundOutcome<Result>> startInBackground(Work work)
{
    auto promise = std::make_shared<QPromise<BackgroundOutcome<Result>>>();
    QFuture<BackgroundOutcome<Result>> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        BackgroundOutcome<Result> outcome;
        try {
            outcome.value.emplace(work());
        } catch (...) {
            outcome.error = std::current_exception();
        }
        promise->addResult(std::move(outcome));
        promise->finish();
    });
    return future;
}
