#pragma once

#include <QTimer>

#include <coroutine>
#include <deque>
#include <memory>

// Coroutines waiting for their turn, first come, first served. A woken coroutine resumes from
// the event loop, never inside the call that woke it, so the waker finishes its own step first.
// Coroutines still waiting when the line ends are never resumed.
//
//   while (!resourceFree())
//       co_await line.wait();
class WaitingLine {
public:
    class Turn {
    public:
        explicit Turn(WaitingLine& line) : line_(line) {}
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) { line_.waiting_.push_back(waiting); }
        void await_resume() const noexcept {}

    private:
        WaitingLine& line_;
    };

    Turn wait() { return Turn(*this); }

    // Wakes the coroutine that has waited longest; false when none waits.
    bool wakeNext()
    {
        if (waiting_.empty())
            return false;
        const std::coroutine_handle<> next = waiting_.front();
        waiting_.pop_front();
        QTimer::singleShot(0, [next, line = std::weak_ptr<int>(lifetime_)] {
            if (!line.expired())
                next.resume();
        });
        return true;
    }

    void wakeAll()
    {
        while (wakeNext()) {
        }
    }

    bool isEmpty() const { return waiting_.empty(); }

private:
    std::deque<std::coroutine_handle<>> waiting_;
    // Scheduled wake-ups are dropped with the line.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};
