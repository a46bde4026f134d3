/*
 * Puts files back to the names and metadata they had before a recorded batch. undo picks the batch
 * through chooseTarget, starts a journal and runs undoOperations, which goes through the log's
 * operations from last to first and calls undoOne for those still to do; resumeInterruptedUndo
 * enters the same loop with what the journal says was finished or under way. The journal on disk
 * ties them together: intents are committed before files are touched, outcomes are added after,
 * and it is removed only once the log is marked undone. plan and history only read.
 */
#include "services/undo_last_batch_service.h"

#include "platform/durable_file.h"
#include "platform/no_replace_rename.h"
#include "services/batch_history.h"
#include "services/batch_journal.h"
#include "services/exiftool_service.h"
#include "services/previous_metadata.h"
#include "services/rename_unit.h"
#include "services/undo_log.h"
#include "services/whole_file_copy.h"
#include "utils/background_task.h"
#include "utils/errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

AppError undoError(ErrorCode code, QStringList arguments = {})
{
    return AppError{.code = code, .arguments = std::move(arguments)};
}

// Undo writes photos a group at a time, like the batch: their intents are flushed together.
constexpr int undoGroupSize = 16;

QString fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

// Why the photo must be left as it is, or none. Checked before anything is written to it.
// A photo an interrupted undo was working on may hold its old values already: it is not compared
// with the file the batch left.
std::optional<AppError> skipReason(const UndoLogEntry& entry, const QString& logRoot, bool inFlight)
{
    const QString name = fileNameOf(entry.newPath);
    const QFileInfo file(entry.newPath);
    if (!file.isFile())
        return undoError(ErrorCode::undoSkippedFileGone, {name});
    if (!inFlight && ((entry.size && file.size() != *entry.size) ||
                      (entry.modifiedMs && file.lastModified().toMSecsSinceEpoch() != *entry.modifiedMs)))
        return undoError(ErrorCode::undoSkippedFileChanged, {name});
    // Asked before any metadata is written, so a photo whose old name is taken keeps both its
    // current name and its current metadata.
    if (entry.originalPath != entry.newPath && directoryEntryExists(entry.originalPath))
        return undoError(ErrorCode::undoSkippedOldNameTaken, {name, fileNameOf(entry.originalPath)});
    // undoOne relies on this block: it dereferences the copy's path, size and checksum without
    // asking again.
    if (entry.metadataCopy) {
        const auto copy = metadataCopyFileIn(logRoot, *entry.metadataCopy);
        if (!copy || !QFileInfo(*copy).isFile())
            return undoError(ErrorCode::undoSkippedCopyGone, {name});
        // A copy that cannot be checked cannot be trusted with the photo.
        if (!entry.copySize || !entry.copySha256)
            return undoError(ErrorCode::undoSkippedCopyDamaged, {name});
    }
    return std::nullopt;
}

// Gives the photo its old name again, when the batch changed it; false when that failed.
bool renameBack(const UndoLogEntry& entry, UndoResult& result)
{
    // No rename to take back counts as success, so undoOne can still count the photo as restored.
    if (entry.originalPath == entry.newPath)
        return true;
    if (const auto failure = renameWithoutReplacing(entry.newPath, entry.originalPath)) {
        result.warnings << undoError(ErrorCode::renameFailed, {fileNameOf(entry.newPath), *failure});
        return false;
    }
    result.pathUpdates[entry.newPath] = entry.originalPath;
    return true;
}

// The photos with a file given back and none left as it was; positions are 1-based.
int restoredPhotoCount(const QList<UndoLogEntry>& operations, const QSet<int>& restored,
                       const QSet<int>& left)
{
    QStringList paths;
    for (const UndoLogEntry& entry : operations)
        paths << entry.newPath;
    // photoOfFile gives for each file the number of the photo it belongs to. If files 1 and 2 form
    // one photo and file 3 another, restored {1, 3} and left {2} give two photos minus the first,
    // so the count is 1.
    const QList<int> photoOfFile = photoOfEachFile(paths);
    QSet<int> restoredPhotos;
    QSet<int> leftPhotos;
    for (int index = 0; index < photoOfFile.size(); ++index) {
        if (restored.contains(index + 1))
            restoredPhotos.insert(photoOfFile[index]);
        if (left.contains(index + 1))
            leftPhotos.insert(photoOfFile[index]);
    }
    return int((restoredPhotos - leftPhotos).size());
}

} // namespace

// chooseTarget sets at least one of the two: without a reason there is a batch, and undo
// dereferences it on that ground. Both can be set, for a batch that is known but cannot be undone.
struct UndoLastBatchService::Target {
    std::optional<RecordedBatch> batch;
    std::optional<AppError> unavailableReason;
};

UndoLastBatchService::UndoLastBatchService(ExifToolService& exifTool,
                                           std::shared_ptr<Directories> directories, Clock clock)
    : exifTool_(exifTool), directories_(std::move(directories)), clock_(std::move(clock))
{
}

UndoLastBatchService::Target UndoLastBatchService::chooseTarget(const QString& documentsDir,
                                                               const std::optional<QString>& batchId)
{
    // A last log that cannot be read says so, rather than undoing an older batch behind it.
    const QString lastLog = undoLogFilePath(documentsDir);
    if (QFileInfo::exists(lastLog)) {
        QFile file(lastLog);
        if (!file.open(QIODevice::ReadOnly))
            return {.batch = {},
                    .unavailableReason = undoError(ErrorCode::undoLogNotReadable, {file.errorString()})};
        try {
            // Parsed only to see whether it throws; the batches themselves come from
            // recordedBatches.
            parseUndoLog(file.readAll());
        } catch (const std::exception& error) {
            return {.batch = {},
                    .unavailableReason = undoError(ErrorCode::undoLogNotReadable, {errorText(error)})};
        }
    }
    const QList<RecordedBatch> batches = batch_history::recordedBatches(documentsDir);
    if (batchId) {
        for (const RecordedBatch& batch : batches) {
            if (batch.id != *batchId)
                continue;
            if (const auto refusal = batch_history::undoRefusal(batches, batch))
                return {.batch = batch, .unavailableReason = *refusal};
            return {.batch = batch, .unavailableReason = {}};
        }
        return {.batch = {}, .unavailableReason = undoError(ErrorCode::batchNotFound, {*batchId})};
    }
    // Without an id the first batch not yet undone is taken. If that one has no operations the
    // answer is nothingToUndo, and batches after it are not tried.
    for (const RecordedBatch& batch : batches) {
        if (batch.log.undoneUtc)
            continue;
        if (batch.log.operations.isEmpty())
            return {.batch = batch, .unavailableReason = undoError(ErrorCode::nothingToUndo)};
        return {.batch = batch, .unavailableReason = {}};
    }
    if (batches.isEmpty())
        return {.batch = {}, .unavailableReason = undoError(ErrorCode::nothingToUndo)};
    // Batches exist but each has been undone; the first is still returned so that plan can name
    // it.
    return {.batch = batches.constFirst(), .unavailableReason = undoError(ErrorCode::lastBatchAlreadyUndone)};
}

QCoro::Task<UndoLastBatchService::Target>
UndoLastBatchService::chooseTargetInBackground(std::optional<QString> batchId) const
{
    // The lambda copies the folder and the id and does not capture this, so the background work
    // touches no member of the service.
    auto reading = startInBackground(
        [documentsDir = directories_->documentsDir(), batchId] { return chooseTarget(documentsDir, batchId); });
    co_return (co_await reading).take();
}

QList<HistoryEntry> UndoLastBatchService::history() const
{
    return historyIn(directories_->documentsDir());
}

QCoro::Task<QList<HistoryEntry>> UndoLastBatchService::readHistory() const
{
    auto reading = startInBackground([documentsDir = directories_->documentsDir()] { return historyIn(documentsDir); });
    co_return (co_await reading).take();
}

// Each refusal is worked out against the whole list, which is why the batches are read first and
// the entries built afterwards.
QList<HistoryEntry> UndoLastBatchService::historyIn(const QString& documentsDir)
{
    QList<HistoryEntry> entries;
    const QList<RecordedBatch> batches = batch_history::recordedBatches(documentsDir);
    for (const RecordedBatch& batch : batches)
        entries << HistoryEntry{.batch = batch, .refusal = batch_history::undoRefusal(batches, batch)};
    return entries;
}

QCoro::Task<UndoPlan> UndoLastBatchService::plan(std::optional<QString> batchId)
{
    const Target target = co_await chooseTargetInBackground(batchId);
    UndoPlan plan;
    plan.unavailableReason = target.unavailableReason;
    if (!target.batch)
        co_return plan;
    const UndoLog& log = target.batch->log;
    plan.batchId = target.batch->id;
    plan.timestampUtc = log.timestampUtc;
    plan.templateName = log.templateName;
    plan.conventionName = log.conventionName;
    // An unavailable batch still shows its id, time and names, but no photo count or entries.
    if (plan.unavailableReason)
        co_return plan;
    plan.photoCount = batch_history::photoCountOf(log);
    for (const UndoLogEntry& entry : log.operations) {
        plan.entries << UndoPlanEntry{
            .currentPath = entry.newPath,
            .restoredPath = entry.originalPath,
            .restoredTagCount = entry.previousTags ? int(entry.previousTags->size()) : 0,
            .restoresMetadataCopy = entry.metadataCopy.has_value(),
        };
    }
    co_return plan;
}

QCoro::Task<UndoResult> UndoLastBatchService::undo(ProgressCallback onProgress, std::optional<QString> batchId)
{
    const QString documentsDir = directories_->documentsDir();
    // Any journal still present, of an undo or of another kind of work, has to be settled first;
    // no batch is chosen and nothing is written until then.
    if (BatchJournal::read(documentsDir)) {
        co_return UndoResult{.restoredCount = 0,
                             .pathUpdates = {},
                             .warnings = {undoError(ErrorCode::interruptedWorkPending)}};
    }
    const Target target = co_await chooseTargetInBackground(batchId);
    if (target.unavailableReason) {
        UndoResult result;
        result.warnings << *target.unavailableReason;
        co_return result;
    }
    const RecordedBatch batch = *target.batch;
    const UndoLog& log = batch.log;
    JournalHeader header{.kind = JournalKind::undo,
                         .batchId = batch.id,
                         .timestampUtc = log.timestampUtc,
                         .templateName = log.templateName,
                         .conventionName = log.conventionName,
                         .strategy = log.strategy.value_or(MetadataMergeStrategy::mergeOverwrite),
                         .total = int(log.operations.size()),
                         .logFolder = QDir(applyLogsFolder(documentsDir)).relativeFilePath(batch.logRoot)};
    // A log directly in the logs folder gets an empty logFolder, which resumeInterruptedUndo takes
    // as the sign to compare batch ids; other batches keep the relative path of their folder.
    if (header.logFolder == QLatin1String("."))
        header.logFolder.clear();
    // The header is committed before a photo is touched, so an undo cut off midway can be
    // recognised and continued.
    BatchJournal::start(documentsDir, header).commit();
    co_return co_await undoOperations(batch.logRoot, log.operations, {}, {}, onProgress);
}

QCoro::Task<UndoResult> UndoLastBatchService::resumeInterruptedUndo(ProgressCallback onProgress)
{
    const QString documentsDir = directories_->documentsDir();
    const std::optional<JournalContents> journal = BatchJournal::read(documentsDir);
    if (!journal || journal->header.kind != JournalKind::undo) {
        co_return UndoResult{
            .restoredCount = 0, .pathUpdates = {}, .warnings = {undoError(ErrorCode::noUndoInterrupted)}};
    }
    const QString logRoot = QDir(applyLogsFolder(documentsDir)).filePath(journal->header.logFolder);
    QFile file(undoLogFileIn(logRoot));
    std::optional<UndoLog> log;
    std::optional<QString> failure;
    // Both a file that cannot be opened and a log that cannot be parsed end up in failure; without
    // a failure the refusal below can only mean that the log belongs to another batch.
    try {
        if (!file.open(QIODevice::ReadOnly))
            throw PlatformError(file.errorString());
        log = parseUndoLog(file.readAll());
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    // The last batch's log names its batch; a batch of the history is named by its folder.
    if (!log || (journal->header.logFolder.isEmpty() && batchIdOf(*log) != journal->header.batchId)) {
        co_return UndoResult{
            .restoredCount = 0,
            .pathUpdates = {},
            .warnings = {failure ? undoError(ErrorCode::interruptedUndoLogNotReadable, {*failure})
                                 : undoError(ErrorCode::interruptedUndoLogOfOtherBatch)}};
    }
    // An outcome means the position was dealt with, restored or not, and it is not tried again.
    QSet<int> finished;
    for (const int position : journal->outcomes.keys())
        finished.insert(position);
    // An intent without an outcome may have been carried out fully, partly or not at all. With
    // intents for 40 to 25 and outcomes for 40 to 31, positions 30 to 25 are in flight.
    QSet<int> inFlight;
    for (const JournalIntent& intent : journal->intents) {
        if (!finished.contains(intent.position))
            inFlight.insert(intent.position);
    }
    co_return co_await undoOperations(logRoot, log->operations, finished, inFlight,
                                      onProgress);
}

QCoro::Task<UndoResult> UndoLastBatchService::undoOperations(QString logRoot,
                                                             QList<UndoLogEntry> operations, QSet<int> finished,
                                                             QSet<int> inFlight, ProgressCallback onProgress)
{
    const QString documentsDir = directories_->documentsDir();
    BatchJournal journal = BatchJournal::resume(documentsDir);
    UndoResult result;
    QStringList restoredPaths;
    // Positions this run handled, by whether the file came back.
    QSet<int> restoredPositions;
    QSet<int> leftPositions;

    // Later photos first: a name a later photo took from an earlier one is free again by the
    // time the earlier photo goes back to it.
    const int total = int(operations.size());
    // With 40 operations the groups are positions 40 to 25, 24 to 9 and 8 to 1.
    for (int groupStart = 0; groupStart < total; groupStart += undoGroupSize) {
        const int groupEnd = std::min(total, groupStart + undoGroupSize);
        for (int step = groupStart; step < groupEnd; ++step) {
            const int position = total - step; // 1-based in the batch's order
            if (!finished.contains(position))
                journal.addIntent(JournalIntent{.position = position, .entry = operations[position - 1]});
        }
        // Must come before the second loop: a photo changed with no intent on disk would look
        // untouched to a resumed undo, and skipReason could then refuse it for its changed size or
        // time.
        journal.commit();

        for (int step = groupStart; step < groupEnd; ++step) {
            const int position = total - step;
            const UndoLogEntry entry = operations[position - 1];
            // Reported for finished positions too, so a resumed undo counts through to the total
            // from the start.
            if (onProgress) {
                const UndoProgress reported{.current = step + 1, .total = total, .path = entry.newPath};
                co_await onProgress(reported);
            }
            if (finished.contains(position))
                continue;
            const bool wasInFlight = inFlight.contains(position);
            // An interrupted undo that had already given the photo its old name finished it.
            if (wasInFlight && entry.originalPath != entry.newPath && !directoryEntryExists(entry.newPath) &&
                QFileInfo(entry.originalPath).isFile()) {
                result.pathUpdates[entry.newPath] = entry.originalPath; // counted before the interruption
                // handBackToOlderBatches still gets this path, but neither position set gets the
                // position, so the file does not enter this run's counts.
                restoredPaths << entry.originalPath;
                journal.addOutcome(JournalOutcome{.position = position, .newPath = entry.originalPath});
                continue;
            }
            // undoOne returns nothing: it reports success only by raising restoredCount, so the
            // value before the call is needed to tell a restored file from one left alone.
            const int restoredBefore = result.restoredCount;
            co_await undoOne(logRoot, entry, wasInFlight, result);
            if (result.restoredCount > restoredBefore) {
                restoredPaths << entry.originalPath;
                restoredPositions.insert(position);
            } else {
                leftPositions.insert(position);
            }
            // Added for skipped and failed files as well, so a resumed undo does not try them a
            // second time.
            journal.addOutcome(JournalOutcome{.position = position, .newPath = entry.originalPath});
        }
    }

    result.restoredPhotoCount = restoredPhotoCount(operations, restoredPositions, leftPositions);

    // Undo runs once: the log says so, and the copies it needed are gone.
    std::optional<QString> markFailure;
    // The order matters. The log is marked before the metadata copies are deleted, so that a log
    // still open to undo keeps the copies it needs, and the journal goes last. If an earlier step
    // throws, the journal is not removed; files already restored stay restored, and the failure
    // becomes a warning.
    try {
        journal.commit();
        QFile logFile(undoLogFileIn(logRoot));
        if (!logFile.open(QIODevice::ReadOnly))
            throw PlatformError(logFile.errorString());
        replaceFileDurably(undoLogFileIn(logRoot), undoLogMarkedUndone(logFile.readAll(), clock_()));
        QDir(QDir(logRoot).filePath(QStringLiteral("last_apply_metadata"))).removeRecursively();
        batch_history::handBackToOlderBatches(documentsDir, logRoot, restoredPaths);
        journal.remove();
    } catch (const std::exception& error) {
        markFailure = errorText(error);
    }
    if (markFailure)
        result.warnings << undoError(ErrorCode::undoNotMarked, {*markFailure});
    co_return result;
}

// An entry with a metadata copy is put back from that copy; one without gets its previous tags
// written, if any were recorded, and then its old name. result lives in undoOperations, which
// awaits this call, so the reference holds while this coroutine is suspended.
QCoro::Task<void> UndoLastBatchService::undoOne(QString logRoot, UndoLogEntry entry, bool inFlight,
                                                UndoResult& result)
{
    if (const auto skipped = skipReason(entry, logRoot, inFlight)) {
        result.warnings << *skipped;
        co_return;
    }

    if (entry.metadataCopy) {
        const QString copyFile = *metadataCopyFileIn(logRoot, *entry.metadataCopy);
        const FileFingerprint expected{.size = *entry.copySize, .sha256Hex = entry.copySha256->toLatin1()};
        // Photos can be large: the bytes stream off the event loop's thread.
        auto job = startInBackground([copyFile, expected, entry] {
            return putBackFromCopy(copyFile, expected, entry.newPath, entry.originalPath);
        });
        auto finished = co_await job;
        const PutBackOutcome outcome = finished.take();
        // A damaged copy ends the undo of this photo: renameBack is not called, so the photo does
        // not get its old name here either.
        if (outcome.status == PutBackOutcome::Status::copyDamaged) {
            result.warnings << undoError(ErrorCode::undoSkippedCopyDamaged, {fileNameOf(entry.newPath)});
            co_return;
        }
        // putBackFromCopy was given both names, so only the path update is recorded here and
        // renameBack is not called. A file left aside adds a warning, but the photo still counts
        // as restored.
        if (outcome.status == PutBackOutcome::Status::restored) {
            if (outcome.leftAside) {
                result.warnings << undoError(
                    ErrorCode::restoredButFileAside,
                    {fileNameOf(entry.originalPath), outcome.leftAside->fileName, outcome.leftAside->reason});
            }
            if (entry.originalPath != entry.newPath)
                result.pathUpdates[entry.newPath] = entry.originalPath;
            ++result.restoredCount;
            co_return;
        }
        // The batch's file is where it was: its name still goes back below.
        const QString reason = outcome.text.value_or(QString());
        if (outcome.leftAside) {
            result.warnings << undoError(
                ErrorCode::metadataNotRestoredFileAside,
                {fileNameOf(entry.newPath), reason, outcome.leftAside->fileName, outcome.leftAside->reason});
        } else {
            result.warnings << undoError(ErrorCode::metadataNotRestored, {fileNameOf(entry.newPath), reason});
        }
        // The result of the rename is not looked at: without its metadata the photo does not count
        // as restored, even under its old name.
        renameBack(entry, result);
        co_return;
    }

    std::optional<QString> restoreFailure;
    try {
        // The tags are written under the current name, so this has to come before renameBack. An
        // entry without previous tags only gets its name back.
        if (entry.previousTags) {
            restoreFailure =
                co_await previous_metadata::restorePreviousTags(exifTool_, entry.newPath, *entry.previousTags);
        }
    } catch (...) {
        // Turned into text rather than passed on, so one failing photo neither stops the loop nor
        // prevents the renaming below.
        restoreFailure = errorText(std::current_exception());
    }
    if (restoreFailure) {
        result.warnings << undoError(ErrorCode::metadataNotRestored,
                                     {fileNameOf(entry.newPath), *restoreFailure});
    }

    // The name goes back even when the metadata could not: undo runs only once.
    if (renameBack(entry, result) && !restoreFailure)
        ++result.restoredCount;
}
