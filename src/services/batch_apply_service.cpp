#include "services/batch_apply_service.h"

#include "platform/no_replace_rename.h"
#include "services/batch_naming.h"
#include "services/batch_rename_target.h"
#include "services/batch_undo_recorder.h"
#include "services/capture_date.h"
#include "services/exiftool_service.h"
#include "services/name_prediction.h"
#include "services/code_replacement_storage.h"
#include "services/template_value_resolver.h"
#include "utils/errors.h"
#include "utils/rename_pattern.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

QDateTime localTime(std::chrono::system_clock::time_point moment)
{
    const auto milliseconds = std::chrono::floor<std::chrono::milliseconds>(moment);
    return QDateTime::fromMSecsSinceEpoch(milliseconds.time_since_epoch().count());
}

} // namespace

BatchApplyService::BatchApplyService(ExifToolService& exifTool,
                                     std::shared_ptr<Directories> directories, Clock clock)
    : exifTool_(exifTool), directories_(std::move(directories)), clock_(std::move(clock))
{
}

QCoro::Task<BatchApplyResult> BatchApplyService::apply(QList<PhotoItem> photos,
                                                       MetadataTemplate metadataTemplate,
                                                       RenameConvention convention,
                                                       MetadataMergeStrategy strategy,
                                                       ProgressCallback onProgress,
                                                       std::shared_ptr<const CancellationFlag> cancellation)
{
    BatchApplyResult result;
    result.totalCount = int(photos.size());
    QList<UndoLogEntry> operations;
    BatchUndoRecorder undoRecorder(exifTool_, directories_->documentsDir(), strategy);
    undoRecorder.startBatch();

    const std::optional<QString> engineProblem = co_await metadataEngineProblem();
    const bool canWriteMetadata = !engineProblem;
    if (engineProblem) {
        result.warnings << QStringLiteral(
                               "Metadata engine unavailable. Renames will proceed, metadata writes "
                               "skipped: ") +
                               *engineProblem;
    }

    const CodeReplacements codes = codeReplacements();
    const BatchNaming naming(metadataTemplate.fields, convention.pattern, strategy, codes);
    const BatchTemplateValues templateValues(metadataTemplate.fields, convention.pattern, photos, codes);
    const int total = int(photos.size());
    for (int index = 0; index < total; ++index) {
        if (cancellation && cancellation->isCancelled()) {
            result.cancelled = true;
            break;
        }
        const PhotoItem photo = photos[index];
        const int position = index + 1; // a missing photo still uses up its position
        UndoLogEntry entry{.originalPath = photo.path};

        if (!QFileInfo(photo.path).isFile()) {
            result.warnings << QStringLiteral("File not found: ") + photo.path;
            continue;
        }
        if (onProgress) {
            // Built before the co_await: g++ 12 mishandles temporaries inside co_await expressions.
            const BatchApplyProgress reported{.current = position, .total = total, .path = photo.path};
            co_await onProgress(reported);
        }

        // Read before the write, which changes the file time a photo without a date is named by.
        const CaptureDate taken = captureDateOf(photo);
        const ResolvedTemplateValues values = templateValues.valuesFor(index, photo, taken, localTime(clock_()));
        for (const QString& warning : values.warnings)
            result.warnings << photo.fileName + QStringLiteral(": ") + warning;

        // Metadata goes in under the old path, before the rename, and only once what it replaces
        // is recorded.
        bool writeThisPhoto = canWriteMetadata;
        if (canWriteMetadata) {
            const PhotoUndoRecord record =
                co_await undoRecorder.recordBeforeWrite(photo.path, values.fields, position);
            BatchUndoRecorder::addTo(entry, record);
            if (record.failure) {
                result.warnings << QStringLiteral("Could not record the previous metadata of ") +
                                       photo.fileName + QStringLiteral(": ") + *record.failure +
                                       QStringLiteral("; its metadata was not written.");
                writeThisPhoto = false;
            }
        }
        if (writeThisPhoto) {
            std::exception_ptr writeFailure;
            try {
                const MetadataWriteResult written =
                    co_await exifTool_.writeMetadata(photo.path, strategy, values.fields);
                if (written.writtenTagCount > 0)
                    ++result.metadataWrittenCount;
                result.warnings << written.errors;
            } catch (...) {
                writeFailure = std::current_exception();
            }
            if (writeFailure) {
                result.warnings << QStringLiteral("Metadata write failed for ") + photo.fileName +
                                       QStringLiteral(": ") + errorText(writeFailure);
            }
        }

        const QString newName = newNameFor(naming, photo, templateValues.numbersAt(index), taken, values.fields);
        QString target = collisionFreeTarget(QFileInfo(photo.path).path(), newName,
                                             fileExtension(photo.fileName), photo.path);
        if (!isSamePath(target, photo.path)) {
            const auto failure = newName.isEmpty()
                                     ? std::optional<QString>(QStringLiteral("The new name is empty"))
                                     : renameWithoutReplacing(photo.path, target);
            if (failure) {
                result.warnings << QStringLiteral("Rename failed for ") + photo.fileName +
                                       QStringLiteral(": ") + *failure;
                target = photo.path;
            } else {
                ++result.renamedCount;
            }
        }
        entry.newPath = target;
        BatchUndoRecorder::addFinalFile(entry);
        operations << entry;
        result.pathUpdates[photo.path] = target;
    }

    // Every write and rename has happened: a log that cannot be written must not lose the result.
    try {
        writeUndoLog(convention, operations, metadataTemplate, strategy);
    } catch (const std::exception& error) {
        result.warnings << QStringLiteral("Could not write undo log: ") + errorText(error);
    }
    result.processedCount = int(operations.size());
    co_return result;
}

CodeReplacements BatchApplyService::codeReplacements() const
{
    return loadCodeReplacements(directories_->documentsDir());
}

QCoro::Task<std::optional<QString>> BatchApplyService::metadataEngineProblem()
{
    std::exception_ptr failure;
    try {
        co_await exifTool_.ensureBinaryReady();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return errorText(failure);
    co_return std::nullopt;
}

QString BatchApplyService::newNameFor(const BatchNaming& naming, const PhotoItem& photo,
                                      const SequenceNumbers& numbers, const CaptureDate& taken,
                                      const TextMap& fields) const
{
    // Names take the moment each photo is named.
    return naming.newName(photo, numbers, localTime(clock_()), taken, fields);
}

TextMap BatchApplyService::metadataAfterTemplate(MetadataMergeStrategy strategy,
                                                 const TextMap& fullMetadata, const TextMap& fields)
{
    return name_prediction::metadataAfterTemplate(fullMetadata, fields,
                                                  NamePredictionRules::forBatch(strategy));
}

std::optional<QString> BatchApplyService::firstMetadataValue(const TextMap& metadata)
{
    // The batch's rules: "XMP.Title", then "Title", each exactly and then in any letter case.
    return name_prediction::firstMetadataValue(metadata,
                                               NamePredictionRules::forBatch(MetadataMergeStrategy{}));
}

void BatchApplyService::writeUndoLog(const RenameConvention& convention,
                                     const QList<UndoLogEntry>& operations,
                                     const MetadataTemplate& metadataTemplate,
                                     MetadataMergeStrategy strategy) const
{
    const QString documentsDir = directories_->documentsDir();
    writeUndoLogFile(documentsDir, undoLogJson(clock_(), metadataTemplate.name, convention.name,
                                               operations, strategy));
}
