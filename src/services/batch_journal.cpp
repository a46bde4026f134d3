/*
 * Keeps the journal as one JSON object per line and guards it with a lock file beside it. start()
 * and resume() take that lock and hand it to the BatchJournal they return, which holds it until
 * remove() or its destruction. addIntent() and addOutcome() only gather lines in pending_; nothing
 * reaches the file before commit() or commitOffThread(), so a caller must commit an intent before
 * it touches the photo. read() and discard() work on the path alone and do not check the lock, so
 * their callers ask isInUse() first where a run may be going on.
 */
#include "services/batch_journal.h"

#include "utils/app_failure.h"
#include "utils/background_task.h"
#include "utils/errors.h"
#include "utils/json_parse.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

std::string utf8(const QString& text)
{
    return text.toStdString();
}

// A missing key and a value that is not a string both give an empty string, so a caller cannot
// tell them from an empty value.
QString text(const ordered_json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return {};
    return QString::fromStdString(found->get<std::string>());
}

// A number written with a fraction, such as 5.0, is not an integer to the JSON library and gives
// the fallback too.
qint64 integer(const ordered_json& object, const char* key, qint64 fallback = -1)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer())
        return fallback;
    return found->get<qint64>();
}

QByteArray line(const ordered_json& record)
{
    // Without indentation a record stays on one line, and JSON escapes line breaks inside strings,
    // so '\n' can only end a record. Invalid UTF-8 is replaced instead of making dump() throw.
    return QByteArray::fromStdString(record.dump(-1, ' ', false, ordered_json::error_handler_t::replace)) + '\n';
}

ordered_json headerJson(const JournalHeader& header)
{
    ordered_json record = ordered_json::object();
    record["journal"] = header.kind == JournalKind::batch ? "batch" : "undo";
    record["batchId"] = utf8(header.batchId);
    record["timestampUtc"] = utf8(header.timestampUtc);
    record["template"] = utf8(header.templateName);
    record["convention"] = utf8(header.conventionName);
    record["strategy"] = utf8(strategyName(header.strategy));
    record["total"] = header.total;
    if (header.kind == JournalKind::undo)
        record["logFolder"] = utf8(header.logFolder);
    return record;
}

// Since this never returns, callers can use it as the last branch of a check without returning a
// value after it.
[[noreturn]] void unreadable(const QString& why)
{
    throw StateError(
        QCoreApplication::translate("BatchHistory", "The batch journal cannot be read: %1").arg(why));
}

JournalHeader headerFrom(const ordered_json& record)
{
    JournalHeader header;
    const QString kind = text(record, "journal");
    if (kind == QLatin1String("batch"))
        header.kind = JournalKind::batch;
    else if (kind == QLatin1String("undo"))
        header.kind = JournalKind::undo;
    else
        unreadable(QStringLiteral("its first line is not a header"));
    header.batchId = text(record, "batchId");
    header.timestampUtc = text(record, "timestampUtc");
    header.templateName = text(record, "template");
    header.conventionName = text(record, "convention");
    // An unknown strategy name does not make the journal unreadable; it counts as mergeOverwrite.
    // Only the journal's kind is strictly required of a header.
    header.strategy = strategyNamed(text(record, "strategy")).value_or(MetadataMergeStrategy::mergeOverwrite);
    header.total = int(integer(record, "total", 0));
    header.logFolder = text(record, "logFolder");
    return header;
}

QString lockPath(const QString& documentsDir)
{
    return QDir(documentsDir).filePath(QStringLiteral("apply_logs/journal.lock"));
}

// The journal's lock, taken; a lock only goes stale when its program is gone, however long a
// batch runs.
std::unique_ptr<QLockFile> takenLock(const QString& documentsDir)
{
    auto lock = std::make_unique<QLockFile>(lockPath(documentsDir));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        throw StateError(QCoreApplication::translate("BatchHistory", "Another batch or undo is running."));
    return lock;
}

} // namespace

BatchJournal::BatchJournal(AppendOnlyFile file, std::unique_ptr<QLockFile> lock)
    : file_(std::move(file)), lock_(std::move(lock))
{
}

// Defaulted here and not in the header, where QLockFile is only declared: destroying a unique_ptr
// needs the complete type.
BatchJournal::BatchJournal(BatchJournal&&) noexcept = default;
BatchJournal& BatchJournal::operator=(BatchJournal&&) noexcept = default;
BatchJournal::~BatchJournal() = default;

// Tries the lock and gives it back at once. Only LockFailedError means that somebody holds it;
// other failures, such as a folder that does not exist yet, count as not in use.
bool BatchJournal::isInUse(const QString& documentsDir)
{
    QLockFile probe(lockPath(documentsDir));
    probe.setStaleLockTime(0);
    if (probe.tryLock(0)) {
        probe.unlock();
        return false;
    }
    return probe.error() == QLockFile::LockFailedError;
}

QString batchJournalPath(const QString& documentsDir)
{
    return QDir(documentsDir).filePath(QStringLiteral("apply_logs/journal.jsonl"));
}

QString newBatchId(std::chrono::system_clock::time_point time)
{
    // Keeps the digits, 'T' and 'Z' of the timestamp. An older batch's log folder carries this id,
    // and a colon, for one, is not allowed in a Windows folder name.
    QString id;
    for (const QChar c : utcTimestamp(time)) {
        if (c.isDigit() || c == QLatin1Char('T') || c == QLatin1Char('Z'))
            id += c;
    }
    return id;
}

BatchJournal BatchJournal::start(const QString& documentsDir, const JournalHeader& header)
{
    const QString path = batchJournalPath(documentsDir);
    const QString folder = QFileInfo(path).path();
    // The folder must exist before the lock is taken, because the lock file lives in it and
    // QLockFile creates no folders.
    if (!QDir().mkpath(folder))
        throw PlatformFailure(AppError{.code = ErrorCode::folderNotCreated, .arguments = {folder}});
    auto lock = takenLock(documentsDir);
    // Checked while the lock is held, so no other start() can create a journal between this check
    // and the creation below. A journal found here has no running owner.
    if (QFileInfo::exists(path)) {
        throw StateError(QStringLiteral(
            "An interrupted batch or undo must be answered first (undo it or keep it)."));
    }
    // If creating the file or writing the header throws, the lock is released as its owner is
    // destroyed.
    BatchJournal journal(AppendOnlyFile::create(path), std::move(lock));
    journal.file_.appendAndSync(line(headerJson(header)));
    return journal;
}

BatchJournal BatchJournal::resume(const QString& documentsDir)
{
    auto lock = takenLock(documentsDir);
    return BatchJournal(AppendOnlyFile::openExisting(batchJournalPath(documentsDir)), std::move(lock));
}

void BatchJournal::addIntent(const JournalIntent& intent)
{
    ordered_json record = ordered_json::object();
    // The key marks the kind of record and its value is the position; read() tells intents from
    // outcomes by it.
    record["intent"] = intent.position;
    record["sizeBefore"] = intent.sizeBefore;
    record["modifiedMsBefore"] = intent.modifiedMsBefore;
    record["operation"] = undoLogEntryJson(intent.entry);
    pending_ += line(record);
}

void BatchJournal::addOutcome(const JournalOutcome& outcome)
{
    ordered_json record = ordered_json::object();
    record["done"] = outcome.position;
    record["newPath"] = utf8(outcome.newPath);
    // An unknown size or time leaves its key out, which read() turns back into an empty optional.
    if (outcome.size)
        record["size"] = *outcome.size;
    if (outcome.modifiedMs)
        record["modifiedMs"] = *outcome.modifiedMs;
    pending_ += line(record);
}

void BatchJournal::commit()
{
    if (pending_.isEmpty())
        return;
    file_.appendAndSync(pending_);
    // Cleared only after the write has returned: if it throws, the records are still pending.
    pending_.clear();
}

QCoro::Task<void> BatchJournal::commitOffThread()
{
    if (pending_.isEmpty())
        co_return;
    AppendOnlyFile* file = &file_;
    // The bytes move into the job and pending_ is empty before the job starts, so the thread
    // shares only file_ with this object. The pointer leads into this object, which must be
    // neither moved nor destroyed until the task ends.
    auto job = startInBackground([file, bytes = std::exchange(pending_, {})] {
        file->appendAndSync(bytes);
        return true;
    });
    auto written = co_await job;
    written.take();
}

void BatchJournal::remove()
{
    const QString path = file_.path();
    file_.close();
    QFile::remove(path);
    syncFolder(QFileInfo(path).path());
    // Released last, so that no other run can start while the old journal is being deleted. A
    // journal that was moved from has no lock.
    if (lock_)
        lock_->unlock();
}

std::optional<JournalContents> BatchJournal::read(const QString& documentsDir)
{
    QFile file(batchJournalPath(documentsDir));
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        unreadable(file.errorString());
    // Text ending in '\n' gives an empty last item: two whole lines become three items, and the
    // last record is at index 1, not 2. The check for a cut line below therefore accepts both
    // places.
    const QList<QByteArray> lines = file.readAll().split('\n');
    JournalContents contents;
    bool headerRead = false;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QByteArray& lineText = lines[index];
        if (lineText.trimmed().isEmpty())
            continue;
        ordered_json record;
        try {
            record = parseJson(lineText);
        } catch (const std::exception&) {
            // A crash can cut the last line short; it was never flushed as a whole, so it never
            // counted.
            if (index == lines.size() - 1 || (index == lines.size() - 2 && lines.last().isEmpty()))
                break;
            unreadable(QStringLiteral("line %1 is damaged").arg(index + 1));
        }
        if (!record.is_object())
            unreadable(QStringLiteral("line %1 is not an object").arg(index + 1));
        // The first line that is not blank must be the header. Later records with neither "intent"
        // nor "done" are skipped.
        if (!headerRead) {
            contents.header = headerFrom(record);
            headerRead = true;
            continue;
        }
        if (record.contains("intent")) {
            JournalIntent intent;
            intent.position = int(integer(record, "intent", 0));
            // A missing size or time becomes -1. No file has that size, so recovery will not take
            // such a photo for untouched.
            intent.sizeBefore = integer(record, "sizeBefore");
            intent.modifiedMsBefore = integer(record, "modifiedMsBefore");
            try {
                intent.entry = undoLogEntryFrom(record.at("operation"));
            } catch (const std::exception& error) {
                unreadable(errorText(error));
            }
            contents.intents << intent;
        } else if (record.contains("done")) {
            JournalOutcome outcome;
            outcome.position = int(integer(record, "done", 0));
            outcome.newPath = text(record, "newPath");
            // A size cannot be negative, so -1 safely stands for a missing one. A time before 1970
            // is negative, so for modifiedMs the presence of the key decides.
            if (const qint64 size = integer(record, "size"); size >= 0)
                outcome.size = size;
            if (record.contains("modifiedMs"))
                outcome.modifiedMs = integer(record, "modifiedMs");
            // A second outcome for the same position replaces the first, while intents are all
            // kept in order.
            contents.outcomes[outcome.position] = outcome;
        }
    }
    // Reached when the file is empty, holds only blank lines, or was cut within its header line.
    if (!headerRead)
        unreadable(QStringLiteral("it has no header"));
    return contents;
}

void BatchJournal::discard(const QString& documentsDir)
{
    const QString path = batchJournalPath(documentsDir);
    QFile::remove(path);
    syncFolder(QFileInfo(path).path());
}
