#include "services/batch_recovery.h"

#include "platform/no_replace_rename.h"
#include "services/batch_history.h"
#include "services/rename_unit.h"
#include "utils/errors.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

struct Examined {
    QList<UndoLogEntry> touched;
    QList<int> touchedPositions; // each touched file's place in the journal
    QStringList missing;
};

// The file as it is now, so that a later undo can tell whether it changed again.
void addFileNow(UndoLogEntry& entry)
{
    const QFileInfo file(entry.newPath);
    entry.size = file.size();
    entry.modifiedMs = file.lastModified().toMSecsSinceEpoch();
}

// Each photo the batch was about to touch, against the disk.
Examined examine(const JournalContents& journal)
{
    Examined examined;
    for (const JournalIntent& intent : journal.intents) {
        UndoLogEntry entry = intent.entry;
        if (const auto outcome = journal.outcomes.find(intent.position); outcome != journal.outcomes.end()) {
            entry.newPath = outcome->newPath;
            entry.size = outcome->size;
            entry.modifiedMs = outcome->modifiedMs;
            examined.touched << entry;
            examined.touchedPositions << intent.position;
            continue;
        }
        const QString& original = intent.entry.originalPath;
        const QString& planned = intent.entry.newPath;
        if (planned != original && QFileInfo(planned).isFile() && !directoryEntryExists(original)) {
            entry.newPath = planned; // renamed: its metadata was written before
            addFileNow(entry);
            examined.touched << entry;
            examined.touchedPositions << intent.position;
            continue;
        }
        const QFileInfo file(original);
        if (file.isFile()) {
            if (file.size() == intent.sizeBefore &&
                file.lastModified().toMSecsSinceEpoch() == intent.modifiedMsBefore)
                continue; // untouched
            entry.newPath = original; // written, not renamed yet
            addFileNow(entry);
            examined.touched << entry;
            examined.touchedPositions << intent.position;
            continue;
        }
        examined.missing << original;
    }
    return examined;
}

// ExifTool writes a photo through "<name>_exiftool_tmp" beside it; a kill can leave that file
// behind, and ExifTool refuses to write the photo again while it is there. Only the names of
// photos the journal was working on are looked at.
void removeExifToolLeftovers(const JournalContents& journal)
{
    for (const JournalIntent& intent : journal.intents) {
        if (journal.outcomes.contains(intent.position))
            continue;
        for (const QString& path : {intent.entry.originalPath, intent.entry.newPath}) {
            const QFileInfo leftover(path + QStringLiteral("_exiftool_tmp"));
            if (leftover.isFile() && !leftover.isSymLink())
                QFile::remove(leftover.filePath());
        }
    }
}

// The photos of the batch among the touched files: the files renamed with a photo (its RAW or
// JPEG twin, their sidecars) come after the batch's photos in the journal and count with their
// photo, or once for their shot when it was not touched itself.
int touchedPhotoCount(const Examined& examined, int total)
{
    QSet<QString> shots;
    int count = 0;
    for (qsizetype at = 0; at < examined.touched.size(); ++at) {
        if (examined.touchedPositions[at] > total)
            continue;
        ++count;
        const QFileInfo original(examined.touched[at].originalPath);
        shots.insert(original.absolutePath() + QLatin1Char('/') + unitBaseName(original.fileName()));
    }
    for (qsizetype at = 0; at < examined.touched.size(); ++at) {
        if (examined.touchedPositions[at] <= total)
            continue;
        const QFileInfo original(examined.touched[at].originalPath);
        const QString shot = original.absolutePath() + QLatin1Char('/') + unitBaseName(original.fileName());
        if (!shots.contains(shot)) {
            shots.insert(shot);
            ++count;
        }
    }
    return count;
}

std::optional<UndoLog> lastLog(const QString& documentsDir)
{
    QFile file(undoLogFilePath(documentsDir));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    try {
        return parseUndoLog(file.readAll());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

QString InterruptedWork::message() const
{
    if (kind == JournalKind::undo) {
        return QCoreApplication::translate("BatchRecovery", "The last undo was interrupted after %1 of %2 photos.")
            .arg(doneCount)
            .arg(total);
    }
    return QCoreApplication::translate("BatchRecovery", "The last batch was interrupted after %1 of %2 photos.")
        .arg(doneCount)
        .arg(total);
}

BatchRecoveryService::BatchRecoveryService(UndoLastBatchService& undo, std::shared_ptr<Directories> directories,
                                           Clock clock)
    : undo_(undo), directories_(std::move(directories)), clock_(std::move(clock))
{
}

std::optional<InterruptedWork> BatchRecoveryService::find()
{
    const QString documentsDir = directories_->documentsDir();
    // A batch running now (in this program or another) is not interrupted.
    if (BatchJournal::isInUse(documentsDir))
        return std::nullopt;
    const std::optional<JournalContents> journal = BatchJournal::read(documentsDir);
    if (!journal)
        return std::nullopt;
    const JournalHeader& header = journal->header;
    InterruptedWork work{.kind = header.kind,
                         .batchId = header.batchId,
                         .templateName = header.templateName,
                         .conventionName = header.conventionName,
                         .total = header.total,
                         .doneCount = 0,
                         .touched = {},
                         .missing = {}};
    if (header.kind == JournalKind::undo) {
        // Outcomes reach the disk with the next group's intents: a photo in hand that already has
        // its old name back is done too.
        work.doneCount = int(journal->outcomes.size());
        for (const JournalIntent& intent : journal->intents) {
            const UndoLogEntry& entry = intent.entry;
            if (!journal->outcomes.contains(intent.position) && entry.originalPath != entry.newPath &&
                !directoryEntryExists(entry.newPath) && QFileInfo(entry.originalPath).isFile())
                ++work.doneCount;
        }
        return work;
    }
    // The batch's log is written: it ended, only the journal's removal was cut short.
    if (const auto last = lastLog(documentsDir); last && last->batchId == header.batchId) {
        BatchJournal::discard(documentsDir);
        return std::nullopt;
    }
    const Examined examined = examine(*journal);
    if (examined.touched.isEmpty() && examined.missing.isEmpty()) {
        BatchJournal::discard(documentsDir);
        return std::nullopt;
    }
    work.touched = examined.touched;
    work.missing = examined.missing;
    work.doneCount = touchedPhotoCount(examined, header.total);
    return work;
}

void BatchRecoveryService::keep()
{
    const QString documentsDir = directories_->documentsDir();
    if (BatchJournal::isInUse(documentsDir))
        throw StateError(QCoreApplication::translate("BatchHistory", "Another batch or undo is running."));
    const std::optional<JournalContents> journal = BatchJournal::read(documentsDir);
    if (!journal)
        return;
    removeExifToolLeftovers(*journal);
    if (journal->header.kind == JournalKind::undo) {
        // The photos undone so far stay undone; the rest keep what the batch gave them.
        BatchJournal::discard(documentsDir);
        return;
    }
    const JournalHeader& header = journal->header;
    // A batch cut short before the last one moved into the history still finds it in place.
    if (const auto last = lastLog(documentsDir); last && batchIdOf(*last) != header.batchId)
        batch_history::moveLastBatchIntoHistory(documentsDir);
    const Examined examined = examine(*journal);
    writeUndoLogFile(documentsDir, undoLogJson(clock_(), header.templateName, header.conventionName,
                                               examined.touched, header.strategy, header.batchId));
    BatchJournal::discard(documentsDir);
}

QCoro::Task<UndoResult> BatchRecoveryService::undoInterrupted(UndoLastBatchService::ProgressCallback onProgress)
{
    const QString documentsDir = directories_->documentsDir();
    const std::optional<JournalContents> journal = BatchJournal::read(documentsDir);
    if (journal && journal->header.kind == JournalKind::undo) {
        removeExifToolLeftovers(*journal);
        co_return co_await undo_.resumeInterruptedUndo(onProgress);
    }
    // The touched photos become a recorded batch first: its undo is then journaled like any other.
    const QString batchId = journal ? journal->header.batchId : QString();
    keep();
    const std::optional<QString> id = batchId.isEmpty() ? std::nullopt : std::optional<QString>(batchId);
    co_return co_await undo_.undo(onProgress, id);
}
