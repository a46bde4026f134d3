/*
 * Turns each metadata operation into commands for a running ExifTool process. An operation keeps a
 * PhotoCommands in its coroutine frame and lends it to a reader or writer, which knows nothing
 * about sessions. The first command locates the executable and then leases a session from the
 * pool; later commands of the same operation reuse that lease, which lives as long as the
 * PhotoCommands. The hold functions instead hand the PhotoCommands to the caller, who thereby
 * decides how long the session stays taken.
 */
#include "services/exiftool_service.h"

#include "services/exiftool_log.h"
#include "services/exiftool_reader.h"
#include "utils/errors.h"

// The commands of one read or write. The session is taken on the first command, so that an
// operation that ends up running nothing needs no ExifTool, and kept for the operation's other
// commands.
class ExifToolService::PhotoCommands final : public ExifToolCommandRunner {
public:
    explicit PhotoCommands(ExifToolService& service) : service_(service) {}
    PhotoCommands(ExifToolService& service, ExifToolSessionLease lease) : service_(service)
    {
        // With the lease already set, leased() returns at once, so this runner neither locates
        // ExifTool nor waits for the pool.
        lease_.emplace(std::move(lease));
    }

    QCoro::Task<ProcessResult> run(QStringList arguments) override
    {
        co_await leased();
        co_return co_await lease_->run(std::move(arguments));
    }

    // Takes the session now and starts it when needed.
    QCoro::Task<void> ready()
    {
        co_await leased();
        co_await lease_->ready();
    }

private:
    QCoro::Task<void> leased()
    {
        if (lease_)
            co_return;
        // Looked up for every operation: a vanished executable is noticed and searched again.
        const QString executable = co_await service_.locator_.ensureBinaryReady();
        ExifToolSessionLease lease = co_await service_.pool_.acquire(executable);
        lease_.emplace(std::move(lease));
    }

public:

private:
    ExifToolService& service_;
    std::optional<ExifToolSessionLease> lease_;
};

// `platform` is copied into the locator rather than moved, because the pool's initializer still
// reads it.
ExifToolService::ExifToolService(MetadataTagMapper tagMapper, Platform platform, ExifToolSessionLimits limits)
    : tagMapper_(std::move(tagMapper)), locator_(platform),
      pool_(platform.processes, platform.values.exiftoolSessionArguments, limits)
{
}

QCoro::Task<QString> ExifToolService::ensureBinaryReady()
{
    co_return co_await locator_.ensureBinaryReady();
}

QCoro::Task<ProcessResult> ExifToolService::run(QStringList arguments)
{
    PhotoCommands commands(*this);
    co_return co_await commands.run(std::move(arguments));
}

QCoro::Task<std::unique_ptr<ExifToolCommandRunner>> ExifToolService::holdSession()
{
    auto commands = std::make_unique<PhotoCommands>(*this);
    // The lease must be in place before the caller gets the runner: commands sent together then
    // all find it set, instead of each starting to acquire one.
    co_await commands->ready();
    co_return std::unique_ptr<ExifToolCommandRunner>(std::move(commands));
}

QCoro::Task<std::unique_ptr<ExifToolCommandRunner>> ExifToolService::holdAnotherSession()
{
    const QString executable = co_await locator_.ensureBinaryReady();
    std::optional<ExifToolSessionLease> lease = pool_.tryAcquireAnother(executable);
    if (!lease)
        co_return std::unique_ptr<ExifToolCommandRunner>();
    auto commands = std::make_unique<PhotoCommands>(*this, std::move(*lease));
    const QStringList version{QStringLiteral("-ver")};
    // The answer to this small command proves that the process is up. On a non-zero status the
    // caller gets a null pointer and the lease ends with `commands`; a failure thrown by the run
    // still reaches the caller.
    const ProcessResult started = co_await commands->run(version);
    if (started.exitCode != 0)
        co_return std::unique_ptr<ExifToolCommandRunner>();
    co_return std::unique_ptr<ExifToolCommandRunner>(std::move(commands));
}

QCoro::Task<TextMap> ExifToolService::readMetadata(QString path)
{
    PhotoCommands commands(*this);
    ExifToolReader reader(commands);
    co_return co_await reader.readMetadata(path);
}

QCoro::Task<QList<MetadataReadOutcome>> ExifToolService::readMetadataOfEach(QStringList paths)
{
    QList<MetadataReadOutcome> outcomes;
    if (paths.size() > 1) {
        std::optional<QList<TextMap>> together;
        try {
            // Scoped to the try block so that the lease is gone before the single reads below,
            // each of which takes a session of its own.
            PhotoCommands commands(*this);
            ExifToolReader reader(commands);
            together = co_await reader.readMetadataOfEach(paths);
        } catch (...) {
            qCDebug(exifToolLog) << "reading" << paths.size() << "photos one by one:"
                                 << errorText(std::current_exception());
        }
        if (together) {
            for (TextMap& metadata : *together)
                outcomes << MetadataReadOutcome{.metadata = std::move(metadata), .failure = {}};
            co_return outcomes;
        }
    }
    // Reached for zero or one path, or after the joint read failed. Each failure stays with its
    // photo: if the second of three cannot be read, the result still has three outcomes, with a
    // failure in the second only.
    for (const QString& path : paths) {
        MetadataReadOutcome outcome;
        try {
            outcome.metadata = co_await readMetadata(path);
        } catch (...) {
            outcome.failure = std::current_exception();
        }
        outcomes << std::move(outcome);
    }
    co_return outcomes;
}

QCoro::Task<TextMap> ExifToolService::readEmbeddedMetadata(QString path)
{
    PhotoCommands commands(*this);
    ExifToolReader reader(commands);
    co_return co_await reader.readEmbeddedMetadata(path);
}

QCoro::Task<MetadataWriteResult> ExifToolService::writeMetadata(QString path, MetadataMergeStrategy strategy,
                                                                TextMap fields)
{
    PhotoCommands commands(*this);
    ExifToolWriter writer(tagMapper_, commands);
    co_return co_await writer.writeMetadata(path, strategy, std::move(fields));
}

QCoro::Task<MetadataClearResult> ExifToolService::clearAllMetadata(QString path)
{
    PhotoCommands commands(*this);
    ExifToolWriter writer(tagMapper_, commands);
    co_return co_await writer.clearAllMetadata(path);
}
