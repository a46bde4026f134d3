/*
 * Hands out leases on a few running ExifTool processes and takes them back for reuse. A lease from
 * acquire or tryAcquireAnother may come without a session; its first command that fits a session
 * then starts one through startSession. The lease's destructor returns it through giveBack, which
 * wakes waiting callers. The pool owns the sessions, while leases and idle_ hold plain pointers to
 * them. Leases and suspended calls may outlive the pool, so they check a weak pointer to lifetime_
 * before touching it again.
 */
#include "services/exiftool_session_pool.h"

#include "services/exiftool_locator.h"
#include "services/exiftool_log.h"
#include "services/exiftool_session.h"
#include "utils/errors.h"

#include <QThread>

#include <algorithm>

namespace {

PlatformError poolGone()
{
    return PlatformError(QStringLiteral("The ExifTool sessions have ended"));
}

} // namespace

int ExifToolSessionLimits::defaultMaxSessions()
{
    return std::clamp(QThread::idealThreadCount(), 1, 4);
}

ExifToolSessionLease::ExifToolSessionLease(ExifToolSessionPool& pool, QString executable,
                                           ExifToolSession* session)
    : pool_(&pool), poolLifetime_(pool.lifetime_), executable_(std::move(executable)), session_(session)
{
}

ExifToolSessionLease::ExifToolSessionLease(ExifToolSessionLease&& other) noexcept
    : pool_(other.pool_), poolLifetime_(std::move(other.poolLifetime_)), executable_(std::move(other.executable_)),
      session_(other.session_), holdsSlot_(other.holdsSlot_)
{
    // The moved-from lease gives up its slot, so its destructor cannot return the same session
    // twice.
    other.session_ = nullptr;
    other.holdsSlot_ = false;
}

ExifToolSessionLease::~ExifToolSessionLease()
{
    if (holdsSlot_ && !poolLifetime_.expired())
        pool_->giveBack(session_);
}

QCoro::Task<ProcessResult> ExifToolSessionLease::run(QStringList arguments)
{
    if (poolLifetime_.expired())
        throw poolGone();
    if (!ExifToolSession::canCarry(arguments))
        co_return co_await pool_->runSeparately(executable_, std::move(arguments));
    co_await ready();
    co_return co_await session_->execute(std::move(arguments));
}

QCoro::Task<void> ExifToolSessionLease::ready()
{
    if (poolLifetime_.expired())
        throw poolGone();
    if (session_ && session_->isAlive())
        co_return;
    if (session_) {
        qCInfo(exifToolLog) << "replacing an ExifTool session that has ended";
        pool_->discard(session_);
        // Cleared before the start below: if that fails, the lease holds no dangling pointer and
        // the next command tries again.
        session_ = nullptr;
    }
    const std::weak_ptr<int> poolLifetime = poolLifetime_;
    ExifToolSession* started = co_await pool_->startSession(executable_);
    if (poolLifetime.expired())
        throw poolGone();
    session_ = started;
}

ExifToolSessionPool::ExifToolSessionPool(std::shared_ptr<ProcessRunner> runner, QStringList sessionArguments,
                                         ExifToolSessionLimits limits)
    : runner_(std::move(runner)), sessionArguments_(std::move(sessionArguments)), limits_(limits)
{
}

// lifetime_ is declared last and so destroyed first: it has expired before the sessions and the
// queue go.
ExifToolSessionPool::~ExifToolSessionPool() = default;

QCoro::Task<ExifToolSessionLease> ExifToolSessionPool::acquire(QString executable)
{
    ++queued_;
    // queued_ already includes this caller. With maxSessions 4, one session leased and seven
    // callers waiting, the eighth raises allowedLeases() from 1 to 4, and three waiting callers
    // are woken.
    if (!waiting_.isEmpty() || leases_ + promised_ >= allowedLeases()) {
        // This caller may be the one that makes the queue long enough for another session; the
        // caller that has waited longest takes it.
        wakeWhileRoom();
        const std::weak_ptr<int> lifetime = lifetime_;
        co_await waiting_.wait();
        if (lifetime.expired())
            throw poolGone();
        // The promised place turns into a lease without a suspension in between, so leases_ +
        // promised_ keeps its sum and no other caller can take the place.
        --promised_;
    }
    --queued_;
    ++leases_;
    co_return ExifToolSessionLease(*this, executable, takeIdleSession(executable));
}

// Measured against maxSessions, not allowedLeases(), so a second lease needs no long queue.
std::optional<ExifToolSessionLease> ExifToolSessionPool::tryAcquireAnother(QString executable)
{
    // Callers already waiting go first.
    if (!waiting_.isEmpty() || leases_ + promised_ >= limits_.maxSessions)
        return std::nullopt;
    ++leases_;
    return ExifToolSessionLease(*this, executable, takeIdleSession(executable));
}

int ExifToolSessionPool::allowedLeases() const
{
    if (queued_ >= limits_.waitingForMoreSessions)
        return limits_.maxSessions;
    return std::clamp(int(sessions_.size()) + starting_, 1, limits_.maxSessions);
}

void ExifToolSessionPool::wakeWhileRoom()
{
    while (leases_ + promised_ < allowedLeases() && waiting_.wakeNext())
        ++promised_;
}

// The loop runs over a copy because discard erases from idle_. Null means the lease has to start
// its own session.
ExifToolSession* ExifToolSessionPool::takeIdleSession(const QString& executable)
{
    // Sessions of an executable that is no longer the one in use, and dead ones, are dropped.
    for (ExifToolSession* session : std::vector<ExifToolSession*>(idle_)) {
        if (session->executable() != executable || !session->isAlive())
            discard(session);
    }
    if (idle_.empty())
        return nullptr;
    // The most recently used one: a single caller keeps working in one session.
    ExifToolSession* session = idle_.back();
    idle_.pop_back();
    return session;
}

QCoro::Task<ExifToolSession*> ExifToolSessionPool::startSession(QString executable)
{
    const std::weak_ptr<int> lifetime = lifetime_;
    std::unique_ptr<ExifToolSession> started;
    ++starting_;
    std::exception_ptr failure;
    try {
        started = co_await ExifToolSession::start(*runner_, executable, sessionArguments_,
                                                  ExifToolLocator::workingDirectoryFor(executable),
                                                  limits_.commandTimeLimit);
    } catch (...) {
        failure = std::current_exception();
    }
    // Checked before starting_, which is gone with the pool. A failure is rethrown only after the
    // count drops, or the failed start would go on counting as a running session.
    if (lifetime.expired())
        throw poolGone();
    --starting_;
    if (failure)
        std::rethrow_exception(failure);
    sessions_.push_back(std::move(started));
    co_return sessions_.back().get();
}

QCoro::Task<ProcessResult> ExifToolSessionPool::runSeparately(QString executable, QStringList arguments)
{
    qCDebug(exifToolLog) << "an argument cannot go through a session; running ExifTool separately";
    co_return co_await runner_->run(executable, std::move(arguments), ExifToolLocator::workingDirectoryFor(executable));
}

void ExifToolSessionPool::discard(ExifToolSession* session)
{
    // The plain pointer goes first, since the next line destroys the session.
    std::erase(idle_, session);
    std::erase_if(sessions_, [session](const auto& owned) { return owned.get() == session; });
}

void ExifToolSessionPool::giveBack(ExifToolSession* session)
{
    // A lease that never had a session still frees its slot. If one of two leased sessions died,
    // discarding it leaves one lease and one session, so a short queue stays asleep.
    --leases_;
    if (session) {
        if (session->isAlive())
            idle_.push_back(session);
        else
            discard(session);
    }
    wakeWhileRoom();
}
