/*
 * Keeps the batch undo logs on disk in newest-first order and decides which of them may still be
 * undone. The last batch's log and copies sit in the logs folder until they are moved into a
 * history folder named by batch id. Nothing is cached: listing, pruning, refreshing records and
 * finding a free id each read the logs from disk again through the same listing. That listing's
 * order carries meaning, since pruning, handing photos back and refusing an undo all treat a
 * batch's position as its age.
 */
#include "services/batch_history.h"

#include "platform/durable_file.h"
#include "platform/no_replace_rename.h"
#include "services/rename_unit.h"
#include "utils/app_failure.h"
#include "utils/errors.h"
#include "utils/file_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// The same name is used beside the last log and inside each history folder, so a batch's copies
// can be found from its log root alone.
const QString copyFolderName = QStringLiteral("last_apply_metadata");

// A log that is absent, cannot be opened or fails to parse gives the same empty result, so callers
// cannot tell these cases apart.
std::optional<UndoLog> readLog(const QString& logRoot)
{
    QFile file(undoLogFileIn(logRoot));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    try {
        return parseUndoLog(file.readAll());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Adds up the files at every depth, hidden ones included; a batch without a copies folder counts
// as 0 bytes.
qint64 folderSize(const QString& folder)
{
    qint64 total = 0;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        total += files.fileInfo().size();
    }
    return total;
}

// The paths a batch reached: where its photos were and where they went.
QSet<QString> touchedPaths(const UndoLog& log)
{
    QSet<QString> paths;
    for (const UndoLogEntry& entry : log.operations) {
        // Cleaned absolute paths let two spellings of one file match; a photo that was not renamed
        // adds a single path.
        paths.insert(absoluteCleanPath(entry.originalPath));
        paths.insert(absoluteCleanPath(entry.newPath));
    }
    return paths;
}

} // namespace

namespace batch_history {

QString historyFolder(const QString& documentsDir)
{
    return QDir(applyLogsFolder(documentsDir)).filePath(QStringLiteral("history"));
}

// A history batch takes its id from its folder name, not from its log, because the move may have
// filed it under a changed id.
QList<RecordedBatch> recordedBatches(const QString& documentsDir)
{
    QList<RecordedBatch> batches;
    const QString lastRoot = applyLogsFolder(documentsDir);
    if (const auto last = readLog(lastRoot))
        batches << RecordedBatch{.id = batchIdOf(*last), .logRoot = lastRoot, .isLast = true, .log = *last};
    // Ids are start times in UTC, digits first: their order is the batches' order.
    QStringList ids = QDir(historyFolder(documentsDir)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(ids.begin(), ids.end(), std::greater<>());
    for (const QString& id : ids) {
        const QString root = QDir(historyFolder(documentsDir)).filePath(id);
        if (const auto log = readLog(root))
            batches << RecordedBatch{.id = id, .logRoot = root, .isLast = false, .log = *log};
    }
    return batches;
}

std::optional<RecordedBatch> findBatch(const QString& documentsDir, const QString& id)
{
    for (const RecordedBatch& batch : recordedBatches(documentsDir)) {
        if (batch.id == id)
            return batch;
    }
    return std::nullopt;
}

QString unusedBatchId(const QString& documentsDir, const QString& wanted)
{
    QSet<QString> used;
    for (const RecordedBatch& batch : recordedBatches(documentsDir))
        used.insert(batch.id);
    // Folders are checked as well because one without a readable log is missing from the list
    // above yet still occupies its name.
    const QStringList folders = QDir(historyFolder(documentsDir)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& folder : folders)
        used.insert(folder);
    QString id = wanted;
    // With "A" and "A-2" taken, asking for "A" tries 2, then returns "A-3".
    for (int counter = 2; used.contains(id); ++counter)
        id = wanted + QLatin1Char('-') + QString::number(counter);
    return id;
}

void moveLastBatchIntoHistory(const QString& documentsDir)
{
    const QString logsFolder = applyLogsFolder(documentsDir);
    const QString logFile = undoLogFileIn(logsFolder);
    const QString copies = QDir(logsFolder).filePath(copyFolderName);
    const std::optional<UndoLog> last = readLog(logsFolder);
    if (!last) {
        // No last batch to keep (or none that can be read): its copies alone undo nothing.
        QDir(copies).removeRecursively();
        return;
    }
    // A log of an older version takes its id from its time, which an earlier one may share.
    QString id = batchIdOf(*last);
    // The test looks for the log, not the folder: a folder holding only copies is a move cut
    // short, and it must be reused under the same id so the log joins its copies. If "A" already
    // has a log, the batch goes to "A-old", or "A-old-2" when that is taken too.
    if (QFileInfo::exists(undoLogFileIn(QDir(historyFolder(documentsDir)).filePath(id))))
        id = unusedBatchId(documentsDir, id + QStringLiteral("-old"));
    const QString target = QDir(historyFolder(documentsDir)).filePath(id);
    if (!QDir().mkpath(target))
        throw PlatformFailure(AppError{.code = ErrorCode::folderNotCreated, .arguments = {target}});
    // The copies first, then the log: a log left behind by an interruption still finds its copies
    // in the history folder next time.
    if (QFileInfo(copies).isDir()) {
        if (const auto failure = renameWithoutReplacing(copies, QDir(target).filePath(copyFolderName)))
            throw PlatformError(
                QCoreApplication::translate("BatchHistory", "Cannot keep the last batch's copies: %1")
                    .arg(*failure));
    }
    if (const auto failure = renameWithoutReplacing(logFile, undoLogFileIn(target)))
        throw PlatformError(
            QCoreApplication::translate("BatchHistory", "Cannot keep the last batch's log: %1")
                .arg(*failure));
    // Both folders changed, one gaining the entries and the other losing them, so both are synced.
    syncFolder(target);
    syncFolder(logsFolder);
}

void prune(const QString& documentsDir, const BatchHistoryLimits& limits)
{
    const QList<RecordedBatch> batches = recordedBatches(documentsDir);
    qint64 copyBytes = 0;
    // The total runs from newest to oldest and still includes batches being removed, so once it
    // passes the limit everything older goes too. With a 4 GiB limit and copies of 3, 2 and 0 GiB,
    // the second batch brings it to 5 and is removed, and so is the third.
    for (qsizetype index = 0; index < batches.size(); ++index) {
        const RecordedBatch& batch = batches[index];
        copyBytes += folderSize(QDir(batch.logRoot).filePath(copyFolderName));
        // The last batch is kept whatever its size, but its bytes are already added and it holds
        // index 0, so a limit of 20 leaves room for 19 in the history.
        if (batch.isLast)
            continue;
        if (index >= limits.maxBatches || copyBytes > limits.maxCopyBytes)
            QDir(batch.logRoot).removeRecursively();
    }
    syncFolder(historyFolder(documentsDir));
}

// Each restored path is claimed by the first older batch, not itself undone, that lists it as a
// new path; batches further back keep their records.
void handBackToOlderBatches(const QString& documentsDir, const QString& logRoot, const QStringList& restoredPaths)
{
    QSet<QString> waiting;
    for (const QString& path : restoredPaths)
        waiting.insert(absoluteCleanPath(path));
    bool older = false;
    for (const RecordedBatch& batch : recordedBatches(documentsDir)) {
        if (!older) {
            // Batches down to and including the one just undone are skipped; if none has this log
            // root, nothing is updated.
            older = QDir(batch.logRoot) == QDir(logRoot);
            continue;
        }
        if (waiting.isEmpty())
            return;
        // An undone batch claims no path, so the photo stays waiting for a batch further back.
        if (batch.log.undoneUtc)
            continue;
        QList<UndoLogEntry> operations = batch.log.operations;
        bool changed = false;
        for (UndoLogEntry& entry : operations) {
            const QString path = absoluteCleanPath(entry.newPath);
            if (!waiting.contains(path))
                continue;
            // Claimed even if the file turns out to be gone, so no older batch takes it instead.
            waiting.remove(path);
            const QFileInfo file(entry.newPath);
            if (!file.isFile())
                continue;
            entry.size = file.size();
            entry.modifiedMs = file.lastModified().toMSecsSinceEpoch();
            changed = true;
        }
        if (!changed)
            continue;
        QFile logFile(undoLogFileIn(batch.logRoot));
        if (!logFile.open(QIODevice::ReadOnly))
            continue;
        replaceFileDurably(undoLogFileIn(batch.logRoot), undoLogWithOperations(logFile.readAll(), operations));
    }
}

// Counts by the paths the batch left behind, passing them to the global overload that takes a list
// of paths.
int photoCountOf(const UndoLog& log)
{
    QStringList paths;
    paths.reserve(log.operations.size());
    for (const UndoLogEntry& entry : log.operations)
        paths << entry.newPath;
    return ::photoCountOf(paths);
}

// Relies on the list being newest first: everything before the batch's own id counts as newer, and
// the first conflict found is the one reported.
std::optional<AppError> undoRefusal(const QList<RecordedBatch>& newestFirst, const RecordedBatch& batch)
{
    if (batch.log.undoneUtc)
        return AppError{.code = ErrorCode::batchAlreadyUndone, .arguments = {}};
    if (batch.log.operations.isEmpty())
        return AppError{.code = ErrorCode::batchChangedNoPhoto, .arguments = {}};
    const QSet<QString> own = touchedPaths(batch.log);
    for (const RecordedBatch& newer : newestFirst) {
        if (newer.id == batch.id)
            break;
        if (newer.log.undoneUtc)
            continue;
        for (const UndoLogEntry& entry : newer.log.operations) {
            const QString path = absoluteCleanPath(entry.originalPath);
            // The newer batch's starting path is compared with both ends of this batch's renames.
            // If this one turned a.jpg into b.jpg and a newer one turned b.jpg into c.jpg, b.jpg
            // matches and the undo is refused.
            if (own.contains(path)) {
                return AppError{
                    .code = ErrorCode::newerBatchChangedPhoto,
                    .arguments = {newer.log.timestampUtc, QFileInfo(entry.originalPath).fileName()}};
            }
        }
    }
    return std::nullopt;
}

} // namespace batch_history
