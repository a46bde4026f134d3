#include "services/undo_last_batch_service.h"

#include "platform/no_replace_rename.h"
#include "services/exiftool_service.h"
#include "services/previous_metadata.h"
#include "services/undo_log.h"
#include "services/whole_file_copy.h"
#include "utils/background_task.h"
#include "utils/errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString noBatch = QStringLiteral("There is no batch to undo.");
const QString alreadyUndone = QStringLiteral("The last batch was already undone.");

struct LoadedLog {
    std::optional<UndoLog> log;
    QByteArray json;
    std::optional<QString> unavailableReason;
};

LoadedLog loadLog(const QString& documentsDir)
{
    const QString path = undoLogFilePath(documentsDir);
    if (!QFileInfo::exists(path))
        return {.log = {}, .json = {}, .unavailableReason = noBatch};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {.log = {},
                .json = {},
                .unavailableReason =
                    noBatch + QStringLiteral(" The undo log could not be read: ") + file.errorString()};
    }
    LoadedLog loaded{.log = {}, .json = file.readAll(), .unavailableReason = {}};
    try {
        loaded.log = parseUndoLog(loaded.json);
    } catch (const std::exception& error) {
        loaded.unavailableReason =
            noBatch + QStringLiteral(" The undo log could not be read: ") + errorText(error);
        return loaded;
    }
    if (loaded.log->undoneUtc)
        loaded.unavailableReason = alreadyUndone;
    else if (loaded.log->operations.isEmpty())
        loaded.unavailableReason = noBatch;
    return loaded;
}

QString fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

QString copyDamaged(const QString& name)
{
    return QStringLiteral("Skipped ") + name + QStringLiteral(": its copy is damaged.");
}

// Why the photo must be left as it is, or none. Checked before anything is written to it.
std::optional<QString> skipReason(const UndoLogEntry& entry, const QString& documentsDir)
{
    const QString name = fileNameOf(entry.newPath);
    const QFileInfo file(entry.newPath);
    if (!file.isFile())
        return QStringLiteral("Skipped ") + name + QStringLiteral(": the file is gone.");
    if ((entry.size && file.size() != *entry.size) ||
        (entry.modifiedMs && file.lastModified().toMSecsSinceEpoch() != *entry.modifiedMs))
        return QStringLiteral("Skipped ") + name + QStringLiteral(": it changed after the batch.");
    if (entry.originalPath != entry.newPath && directoryEntryExists(entry.originalPath)) {
        return QStringLiteral("Skipped ") + name + QStringLiteral(": its old name ") +
               fileNameOf(entry.originalPath) + QStringLiteral(" is taken.");
    }
    if (entry.metadataCopy) {
        const auto copy = undoMetadataCopyFile(documentsDir, *entry.metadataCopy);
        if (!copy || !QFileInfo(*copy).isFile())
            return QStringLiteral("Skipped ") + name + QStringLiteral(": its metadata copy is gone.");
        // A copy that cannot be checked cannot be trusted with the photo.
        if (!entry.copySize || !entry.copySha256)
            return copyDamaged(name);
    }
    return std::nullopt;
}

// Gives the photo its old name again, when the batch changed it; false when that failed.
bool renameBack(const UndoLogEntry& entry, UndoResult& result)
{
    if (entry.originalPath == entry.newPath)
        return true;
    if (const auto failure = renameWithoutReplacing(entry.newPath, entry.originalPath)) {
        result.warnings << QStringLiteral("Rename failed for ") + fileNameOf(entry.newPath) +
                               QStringLiteral(": ") + *failure;
        return false;
    }
    result.pathUpdates[entry.newPath] = entry.originalPath;
    return true;
}

} // namespace

UndoLastBatchService::UndoLastBatchService(ExifToolService& exifTool,
                                           std::shared_ptr<Directories> directories, Clock clock)
    : exifTool_(exifTool), directories_(std::move(directories)), clock_(std::move(clock))
{
}

QCoro::Task<UndoPlan> UndoLastBatchService::plan()
{
    const LoadedLog loaded = loadLog(directories_->documentsDir());
    UndoPlan plan;
    plan.unavailableReason = loaded.unavailableReason;
    if (!loaded.log)
        co_return plan;
    plan.timestampUtc = loaded.log->timestampUtc;
    plan.templateName = loaded.log->templateName;
    plan.conventionName = loaded.log->conventionName;
    if (plan.unavailableReason)
        co_return plan;
    for (const UndoLogEntry& entry : loaded.log->operations) {
        plan.entries << UndoPlanEntry{
            .currentPath = entry.newPath,
            .restoredPath = entry.originalPath,
            .restoredTagCount = entry.previousTags ? int(entry.previousTags->size()) : 0,
            .restoresMetadataCopy = entry.metadataCopy.has_value(),
        };
    }
    co_return plan;
}

QCoro::Task<UndoResult> UndoLastBatchService::undo(ProgressCallback onProgress)
{
    const QString documentsDir = directories_->documentsDir();
    const LoadedLog loaded = loadLog(documentsDir);
    UndoResult result;
    if (loaded.unavailableReason) {
        result.warnings << *loaded.unavailableReason;
        co_return result;
    }

    // Later photos first: a name a later photo took from an earlier one is free again by the
    // time the earlier photo goes back to it.
    const QList<UndoLogEntry>& operations = loaded.log->operations;
    const int total = int(operations.size());
    for (int step = 0; step < total; ++step) {
        const UndoLogEntry entry = operations[total - 1 - step];
        if (onProgress) {
            const UndoProgress reported{.current = step + 1, .total = total, .path = entry.newPath};
            co_await onProgress(reported);
        }
        if (const auto skipped = skipReason(entry, documentsDir)) {
            result.warnings << *skipped;
            continue;
        }

        if (entry.metadataCopy) {
            const QString copyFile = *undoMetadataCopyFile(documentsDir, *entry.metadataCopy);
            const FileFingerprint expected{.size = *entry.copySize,
                                           .sha256Hex = entry.copySha256->toLatin1()};
            // Photos can be large: the bytes stream off the event loop's thread.
            auto job = startInBackground([copyFile, expected, entry] {
                return putBackFromCopy(copyFile, expected, entry.newPath, entry.originalPath);
            });
            auto finished = co_await job;
            const PutBackOutcome outcome = finished.take();
            if (outcome.status == PutBackOutcome::Status::copyDamaged) {
                result.warnings << copyDamaged(fileNameOf(entry.newPath));
                continue;
            }
            if (outcome.status == PutBackOutcome::Status::restored) {
                if (outcome.text) {
                    result.warnings << QStringLiteral("Restored ") + fileNameOf(entry.originalPath) +
                                           QStringLiteral(", but ") + *outcome.text;
                }
                if (entry.originalPath != entry.newPath)
                    result.pathUpdates[entry.newPath] = entry.originalPath;
                ++result.restoredCount;
                continue;
            }
            // The batch's file is where it was: its name still goes back below.
            result.warnings << QStringLiteral("Could not restore the metadata of ") +
                                   fileNameOf(entry.newPath) + QStringLiteral(": ") +
                                   outcome.text.value_or(QString());
            renameBack(entry, result);
            continue;
        }

        std::optional<QString> restoreFailure;
        try {
            if (entry.previousTags) {
                restoreFailure = co_await previous_metadata::restorePreviousTags(exifTool_, entry.newPath,
                                                                                 *entry.previousTags);
            }
        } catch (...) {
            restoreFailure = errorText(std::current_exception());
        }
        if (restoreFailure) {
            result.warnings << QStringLiteral("Could not restore the metadata of ") +
                                   fileNameOf(entry.newPath) + QStringLiteral(": ") + *restoreFailure;
        }

        // The name goes back even when the metadata could not: undo runs only once.
        if (renameBack(entry, result) && !restoreFailure)
            ++result.restoredCount;
    }

    // Undo runs once: the log says so, and the copies it needed are gone.
    try {
        writeUndoLogFile(documentsDir, undoLogMarkedUndone(loaded.json, clock_()));
    } catch (const std::exception& error) {
        result.warnings << QStringLiteral("Could not mark the undo log as undone: ") + errorText(error);
    }
    QDir(undoMetadataCopyFolder(documentsDir)).removeRecursively();
    co_return result;
}
