/*
 * Applies small tag writes to photos in groups of 16 and keeps what undo needs on disk. For each
 * group, run first checks the photos, reads their present tags, asks each change for its write and
 * journals the intent; after a commit it makes the writes one by one and notes the outcomes. At
 * the end it writes the undo log and then removes the journal. A photo that is missing, read-only
 * or fails in ExifTool becomes a warning, and the batch goes on.
 */
#include "services/tag_change_batch.h"

#include "services/batch_journal.h"
#include "services/batch_undo_recorder.h"
#include "services/exiftool_file_argument.h"
#include "services/exiftool_service.h"
#include "services/previous_metadata.h"
#include "utils/errors.h"

#include <QFileInfo>

namespace {

// As the template batch: the intents of this many photos reach the disk in one flush.
constexpr int journalGroupSize = 16;

// Carries one photo from the journaling pass to the writing pass. position counts from 1 through
// the whole list, not the group, and pairs the journal's intent with its outcome.
struct PreparedChange {
    int position = 0;
    UndoLogEntry entry;
    QStringList arguments;
};

QString fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

// ExifTool's own words about the photo, without the summary lines it always prints.
QString exifToolProblem(const ProcessResult& result)
{
    QStringList lines;
    for (const QString& line : result.standardError.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines << trimmed;
    }
    // A failing exit code with nothing on standard error still yields a text, so an empty result
    // means that ExifTool ended with 0 and said nothing.
    if (lines.isEmpty() && result.exitCode != 0)
        lines << QStringLiteral("ExifTool ended with status %1").arg(result.exitCode);
    return lines.join(QStringLiteral("; "));
}

} // namespace

TagChangeBatch::TagChangeBatch(ExifToolService& exifTool, std::shared_ptr<Directories> directories, Clock clock)
    : exifTool_(exifTool), directories_(std::move(directories)), clock_(std::move(clock))
{
}

QCoro::Task<TagChangeResult> TagChangeBatch::run(QString label, QList<TagChange> changes,
                                                 ProgressCallback onProgress)
{
    TagChangeResult result;
    const QString documentsDir = directories_->documentsDir();
    const auto startedAt = clock_();
    const JournalHeader header{.kind = JournalKind::batch,
                               .batchId = batch_history::unusedBatchId(documentsDir, newBatchId(startedAt)),
                               .timestampUtc = utcTimestamp(startedAt),
                               .templateName = label,
                               .conventionName = {},
                               .strategy = MetadataMergeStrategy::mergeOverwrite,
                               .total = int(changes.size()),
                               .logFolder = {}};
    result.batchId = header.batchId;
    // Nothing is touched before the journal is on disk; the last batch moves into the history.
    BatchJournal journal = BatchJournal::start(documentsDir, header);
    batch_history::moveLastBatchIntoHistory(documentsDir);

    QList<UndoLogEntry> operations;
    const int total = int(changes.size());
    // With 40 changes the groups are 0 to 15, 16 to 31 and 32 to 39; std::min keeps the last one
    // inside the list.
    for (int groupStart = 0; groupStart < total; groupStart += journalGroupSize) {
        const int groupEnd = std::min(total, groupStart + journalGroupSize);
        QList<PreparedChange> group;
        for (int index = groupStart; index < groupEnd; ++index) {
            const TagChange& change = changes[index];
            const QFileInfo file(change.path);
            if (!file.isFile()) {
                result.warnings << AppError{.code = ErrorCode::fileNotFound, .arguments = {change.path}};
                continue;
            }
            // The folder has to be writable too, since ExifTool builds its temporary file beside
            // the photo.
            if (!file.isWritable() || !QFileInfo(file.path()).isWritable()) {
                result.warnings << AppError{.code = ErrorCode::photoNotWritable, .arguments = {file.fileName()}};
                continue;
            }
            // The values the write replaces are read just before it, and the write is made from
            // them: what undo gives back is exactly what the photo held.
            std::optional<PreviousTags> now;
            std::optional<QString> failure;
            try {
                const QStringList one{change.path};
                const QList<PreviousTags> read =
                    co_await previous_metadata::readTagValuesOfEach(exifTool_, one, change.readTags);
                // value(0) gives empty tags if the list came back empty, so now is set whenever no
                // failure is, and *now below is valid.
                now = read.value(0);
            } catch (...) {
                failure = errorText(std::current_exception());
            }
            if (failure) {
                result.warnings << AppError{.code = ErrorCode::previousTagsNotRead,
                                            .arguments = {file.fileName(), *failure}};
                continue;
            }
            // A photo without a write gets no journal entry, no warning and no progress call.
            const std::optional<TagWrite> write = change.write(*now);
            if (!write)
                continue;
            PreparedChange prepared{.position = index + 1, .entry = {}, .arguments = write->arguments};
            prepared.entry.originalPath = change.path;
            prepared.entry.newPath = change.path;
            PreviousTags previous;
            // A tag the photo lacked is recorded with an empty value, not left out, so that undo
            // knows to delete it. A changed tag that was not read is recorded the same way, so
            // readTags has to cover changedTags.
            for (const QString& tag : write->changedTags) {
                const auto found = now->find(tag);
                previous[tag] = found == now->end() ? PreviousTagValue{} : found->second;
            }
            prepared.entry.previousTags = previous;
            journal.addIntent(JournalIntent{.position = prepared.position,
                                            .entry = prepared.entry,
                                            .sizeBefore = file.size(),
                                            .modifiedMsBefore = file.lastModified().toMSecsSinceEpoch()});
            group << prepared;
        }
        if (group.isEmpty())
            continue;
        // Puts the intents on disk before the first photo of the group is written, so the previous
        // values are on record if the program stops midway.
        journal.commit();

        for (PreparedChange& prepared : group) {
            const QString path = prepared.entry.originalPath;
            if (onProgress) {
                const TagChangeProgress reported{.current = prepared.position, .total = total, .path = path};
                co_await onProgress(reported);
            }
            std::optional<AppError> problem;
            bool written = false;
            try {
                QStringList arguments{QStringLiteral("-overwrite_original_in_place")};
                arguments << prepared.arguments << exifToolFileArgument(path);
                const ProcessResult outcome = co_await exifTool_.run(arguments);
                const QString updated = QStringLiteral("1 image files updated");
                // Each call names one file, so success needs exit code 0 and a summary that
                // reports one updated image.
                written = outcome.exitCode == 0 && outcome.standardOutput.contains(updated);
                const QString said = exifToolProblem(outcome);
                // A photo can be written and still get a warning: with exit code 0, the summary
                // line and a remark on standard error, it counts as changed and the remark is
                // reported.
                if (!said.isEmpty())
                    problem = AppError{.code = ErrorCode::metadataWriteFailed, .arguments = {fileNameOf(path), said}};
                else if (!written)
                    problem = AppError{.code = ErrorCode::nothingWritten, .arguments = {fileNameOf(path)}};
            } catch (...) {
                problem = AppError{.code = ErrorCode::metadataWriteFailed,
                                   .arguments = {fileNameOf(path), errorText(std::current_exception())}};
            }
            if (problem)
                result.warnings << *problem;
            if (written) {
                ++result.changedCount;
                result.changedPaths << path;
            }
            // Done for a failed write too, so each prepared photo gets an outcome in the journal
            // and an entry in the undo log.
            UndoLogEntry entry = prepared.entry;
            BatchUndoRecorder::addFinalFile(entry);
            journal.addOutcome(JournalOutcome{
                .position = prepared.position, .newPath = entry.newPath, .size = entry.size, .modifiedMs = entry.modifiedMs});
            operations << entry;
        }
    }

    std::optional<QString> logFailure;
    try {
        journal.commit();
        writeUndoLogFile(documentsDir, undoLogJson(clock_(), label, QString(), operations,
                                                   MetadataMergeStrategy::mergeOverwrite, header.batchId));
        // Comes after the undo log is written: if that throws, the journal stays behind as the
        // record of the previous values.
        journal.remove();
        batch_history::prune(documentsDir, historyLimits_);
    } catch (const std::exception& error) {
        // The photos are already changed by now, so the caller gets the result with a warning
        // instead of an exception.
        logFailure = errorText(error);
    }
    if (logFailure)
        result.warnings << AppError{.code = ErrorCode::undoLogNotWritten, .arguments = {*logFailure}};
    co_return result;
}
