#pragma once

#include "platform/process_runner.h"
#include "services/exiftool_command_runner.h"
#include "utils/waiting_line.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class ExifToolSession;
class ExifToolSessionPool;

struct ExifToolSessionLimits {
    // Sessions running at most at the same time: one per core, at most four.
    int maxSessions = defaultMaxSessions();
    // A command that takes longer is answered with an error and its session is ended.
    std::chrono::milliseconds commandTimeLimit{std::chrono::seconds(60)};
    // Callers waiting before more than one session runs: starting ExifTool costs a quarter of a
    // second or more of a core, which only a long queue pays back.
    int waitingForMoreSessions = 8;

    static int defaultMaxSessions();
};

// One session held by one caller until the lease ends, so that the commands of one photo run one
// after another in the same ExifTool. A session that has died or timed out is replaced on the
// next command. Arguments that no session input line can carry go to a separate ExifTool run.
class ExifToolSessionLease final : public ExifToolCommandRunner {
public:
    ExifToolSessionLease(ExifToolSessionLease&& other) noexcept;
    ExifToolSessionLease& operator=(ExifToolSessionLease&&) = delete;
    ~ExifToolSessionLease() override;

    QCoro::Task<ProcessResult> run(QStringList arguments) override;
    // Starts the session when there is none running, so that commands run after this may be in
    // flight together (each is sent at once, and ExifTool answers them in order).
    QCoro::Task<void> ready();

private:
    friend class ExifToolSessionPool;
    ExifToolSessionLease(ExifToolSessionPool& pool, QString executable, ExifToolSession* session);

    ExifToolSessionPool* pool_;
    std::weak_ptr<int> poolLifetime_;
    QString executable_;
    ExifToolSession* session_;
    bool holdsSlot_ = true;
};

// The ExifTool sessions of the program: started when first needed, kept for later commands, at
// most `maxSessions` at once; a second one only once `waitingForMoreSessions` callers wait.
// Callers wait first come, first served when all are leased. Every session ends with the pool.
class ExifToolSessionPool {
public:
    ExifToolSessionPool(std::shared_ptr<ProcessRunner> runner, QStringList sessionArguments,
                        ExifToolSessionLimits limits);
    ~ExifToolSessionPool();
    ExifToolSessionPool(const ExifToolSessionPool&) = delete;
    ExifToolSessionPool& operator=(const ExifToolSessionPool&) = delete;

    QCoro::Task<ExifToolSessionLease> acquire(QString executable);
    // A lease for a caller that holds one already and has work for two at once: given at once
    // when another session may run now (or one is idle), else none. Never waits, so that a
    // caller holding a lease cannot wait for itself.
    std::optional<ExifToolSessionLease> tryAcquireAnother(QString executable);

    // Sessions that are running, leased or idle.
    int sessionCount() const { return int(sessions_.size()); }
    const ExifToolSessionLimits& limits() const { return limits_; }

private:
    friend class ExifToolSessionLease;
    ExifToolSession* takeIdleSession(const QString& executable);
    QCoro::Task<ExifToolSession*> startSession(QString executable);
    QCoro::Task<ProcessResult> runSeparately(QString executable, QStringList arguments);
    void discard(ExifToolSession* session);
    void giveBack(ExifToolSession* session);
    // Leases that may be out now: the sessions running, at least one, all allowed under a long queue.
    int allowedLeases() const;
    void wakeWhileRoom();

    std::shared_ptr<ProcessRunner> runner_;
    QStringList sessionArguments_;
    ExifToolSessionLimits limits_;
    std::vector<std::unique_ptr<ExifToolSession>> sessions_;
    std::vector<ExifToolSession*> idle_;
    int leases_ = 0;
    // Sessions whose ExifTool is being started: they count as running.
    int starting_ = 0;
    // Callers inside acquire that have no lease yet.
    int queued_ = 0;
    // Places freed for callers that were woken but have not resumed yet.
    int promised_ = 0;
    WaitingLine waiting_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};
