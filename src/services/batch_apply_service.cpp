#include "services/batch_apply_service.h"

#include "platform/no_replace_rename.h"
#include "services/batch_history.h"
#include "services/batch_journal.h"
#include "services/batch_naming.h"
#include "services/batch_rename_target.h"
#include "services/batch_undo_recorder.h"
#include "services/capture_date.h"
#include "services/exiftool_service.h"
#include "services/name_prediction.h"
#include "services/rename_unit_plan.h"
#include "services/sidecar_creation.h"
#include "services/code_replacement_storage.h"
#include "services/template_value_resolver.h"
#include "utils/errors.h"
#include "utils/file_paths.h"
#include "utils/photo_file_types.h"
#include "utils/rename_pattern.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>

BatchApplyService::BatchApplyService(ExifToolService& exifTool,
                                     std::shared_ptr<Directories> directories, Clock clock)
    : exifTool_(exifTool), directories_(std::move(directories)), clock_(std::move(clock))
{
}

namespace {

QDateTime localTime(std::chrono::system_clock::time_point moment)
{
    const auto milliseconds = std::chrono::floor<std::chrono::milliseconds>(moment);
    return QDateTime::fromMSecsSinceEpoch(milliseconds.time_since_epoch().count());
}

// Photos whose intents reach the disk in one flush: few enough that a batch starts at once,
// enough that flushing costs little per photo.
constexpr int journalGroupSize = 16;

// One photo of the current group, prepared and recorded, not yet touched.
struct PreparedPhoto {
    PhotoItem photo;
    int position = 0;
    UndoLogEntry entry;          // newPath: the planned target
    TextMap fields;              // the template's values as computed for this photo
    bool writeMetadata = false;
    bool emptyName = false;      // the rule gives it no name: it keeps its own
};

// Whether names made by the pattern depend on the photo's own metadata (date taken, title, tags).
bool namesNeedMetadata(const QString& pattern)
{
    for (const char* token : {"{taken", "{title", "{metadata"}) {
        if (pattern.contains(QLatin1String(token), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Why the photo's metadata cannot be written at all, or none. ExifTool writes a photo through a
// new file beside it, so the folder must take new files too.
std::optional<QString> unwritableReason(const QFileInfo& file)
{
    if (!file.isWritable())
        return QStringLiteral("permission denied");
    if (!QFileInfo(file.path()).isWritable())
        return QStringLiteral("permission denied (its folder is read-only)");
    return std::nullopt;
}

// A cancelled batch keeps no copy of a photo it never touched.
void discardUnusedCopies(const QString& documentsDir, const QList<PreparedPhoto>& group,
                         const OrderedMap<QString, QString>& handled)
{
    for (const PreparedPhoto& prepared : group) {
        if (handled.contains(prepared.photo.path) || !prepared.entry.metadataCopy)
            continue;
        if (const auto copy = undoMetadataCopyFile(documentsDir, *prepared.entry.metadataCopy))
            QFile::remove(*copy);
    }
}

} // namespace

QCoro::Task<BatchApplyResult> BatchApplyService::apply(QList<PhotoItem> photos,
                                                       MetadataTemplate metadataTemplate,
                                                       RenameConvention convention,
                                                       MetadataMergeStrategy strategy,
                                                       ProgressCallback onProgress,
                                                       std::shared_ptr<const CancellationFlag> cancellation)
{
    // A RAW and its twin selected together are one photo of the batch: counted and numbered once,
    // renamed with the first of them.
    const QList<PhotoItem> given = photos;
    photos = oneQueuedPerUnit(std::move(photos));
    BatchApplyResult result;
    result.totalCount = int(photos.size());
    QList<UndoLogEntry> operations;
    const QString documentsDir = directories_->documentsDir();
    const auto startedAt = clock_();
    const JournalHeader header{.kind = JournalKind::batch,
                               .batchId = batch_history::unusedBatchId(documentsDir, newBatchId(startedAt)),
                               .timestampUtc = utcTimestamp(startedAt),
                               .templateName = metadataTemplate.name,
                               .conventionName = convention.name,
                               .strategy = strategy,
                               .total = int(photos.size()),
                               .logFolder = {}};
    // Nothing is touched before the journal is on disk; an interrupted batch found there must be
    // answered first. The last batch moves into the history, its copies with it.
    BatchJournal journal = BatchJournal::start(documentsDir, header);
    batch_history::moveLastBatchIntoHistory(documentsDir);
    BatchUndoRecorder undoRecorder(exifTool_, documentsDir, strategy);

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
    PlannedFolderView folders;
    const auto isTaken = [&folders](const QString& path) { return folders.isTaken(path); };
    const int total = int(photos.size());
    // Files renamed with an earlier photo of their unit (a RAW's twin and sidecars); their own
    // positions come after the photos'.
    QSet<QString> renamedWithUnit;
    int companionPositions = total;
    int next = 0;
    while (next < total && !result.cancelled) {
        // Prepare a group: name each photo, record what undoing it needs, and put the intents on
        // disk together before any of them is touched.
        QList<PreparedPhoto> group;
        for (; next < total && group.size() < journalGroupSize; ++next) {
            if (cancellation && cancellation->isCancelled())
                break;
            PhotoItem photo = photos[next];
            const int position = next + 1; // a missing photo still uses up its position
            const QFileInfo file(photo.path);
            if (renamedWithUnit.contains(absoluteCleanPath(photo.path)))
                continue;
            if (!file.isFile()) {
                result.warnings << QStringLiteral("File not found: ") + photo.path;
                continue;
            }
            // A photo the workspace has not read yet is read now, when its name needs its
            // metadata: it is never named after a guess such as its file time.
            if (canWriteMetadata && photo.fullMetadata.empty() && namesNeedMetadata(convention.pattern))
                photo = co_await withMetadataRead(photo);
            PreparedPhoto prepared{.photo = photo, .position = position, .entry = {}, .writeMetadata = false};
            prepared.entry.originalPath = photo.path;
            // Read before the write, which changes the file time a photo without a date is named by.
            const CaptureDate taken = captureDateOf(photo);
            const ResolvedTemplateValues values = templateValues.valuesFor(next, photo, taken, localTime(clock_()));
            for (const QString& warning : values.warnings)
                result.warnings << photo.fileName + QStringLiteral(": ") + warning;
            prepared.fields = values.fields;
            const QString newName =
                newNameFor(naming, photo, templateValues.numbersAt(next), taken, values.fields);
            QString target = photo.path;
            prepared.emptyName = newName.isEmpty();
            // The photo's unit (its RAW or JPEG twin, their sidecars) takes one base name free for
            // every member; a RAW's metadata goes where the settings say.
            RenameUnitPlan unit = planRenameUnit(photo.path, newName, photo.fullMetadata, rawHandling_,
                                                 canWriteMetadata, isTaken);
            if (unit.sidecarToCreate) {
                if (const auto failure = co_await createSidecarFromRaw(exifTool_, unit.rawPath, *unit.sidecarToCreate)) {
                    result.warnings << QStringLiteral("Could not create the sidecar ") +
                                           QFileInfo(*unit.sidecarToCreate).fileName() + QStringLiteral(": ") +
                                           *failure;
                    unit.companions.removeIf([&](const UnitMemberPlan& m) { return m.path == *unit.sidecarToCreate; });
                }
            }
            if (!newName.isEmpty()) {
                target = unit.lead.newPath;
                if (!isSamePath(target, photo.path))
                    folders.move(photo.path, target);
                else
                    target = photo.path;
            }
            prepared.entry.newPath = target;
            prepared.writeMetadata = canWriteMetadata && unit.lead.writeMetadata;
            for (const auto& [key, value] : unit.lead.extraFields)
                prepared.fields[key] = value;
            if (prepared.writeMetadata) {
                // A photo that cannot be written at all gives one warning, not one per tag.
                if (const auto reason = unwritableReason(file)) {
                    result.warnings << QStringLiteral("Could not write ") + photo.fileName + QStringLiteral(": ") +
                                           *reason;
                    prepared.writeMetadata = false;
                }
            }
            if (prepared.writeMetadata) {
                // Metadata goes in only once what it replaces is recorded.
                const PhotoUndoRecord record =
                    co_await undoRecorder.recordBeforeWrite(photo.path, prepared.fields, position);
                BatchUndoRecorder::addTo(prepared.entry, record);
                if (record.failure) {
                    result.warnings << QStringLiteral("Could not record the previous metadata of ") +
                                           photo.fileName + QStringLiteral(": ") + *record.failure +
                                           QStringLiteral("; its metadata was not written.");
                    prepared.writeMetadata = false;
                }
            }
            journal.addIntent(JournalIntent{.position = position,
                                            .entry = prepared.entry,
                                            .sizeBefore = file.size(),
                                            .modifiedMsBefore = file.lastModified().toMSecsSinceEpoch()});
            group << prepared;

            for (const UnitMemberPlan& member : unit.companions) {
                const QFileInfo memberFile(member.path);
                renamedWithUnit.insert(absoluteCleanPath(member.path));
                PreparedPhoto companion{.photo = PhotoItem{.path = member.path, .fileName = memberFile.fileName()},
                                        .position = ++companionPositions,
                                        .entry = {},
                                        .fields = prepared.fields,
                                        .writeMetadata = member.writeMetadata,
                                        .emptyName = prepared.emptyName};
                for (const auto& [key, value] : member.extraFields)
                    companion.fields[key] = value;
                companion.entry.originalPath = member.path;
                companion.entry.newPath = member.newPath;
                if (!isSamePath(member.newPath, member.path))
                    folders.move(member.path, member.newPath);
                if (companion.writeMetadata) {
                    const PhotoUndoRecord record =
                        co_await undoRecorder.recordBeforeWrite(member.path, companion.fields, companion.position);
                    BatchUndoRecorder::addTo(companion.entry, record);
                    if (record.failure) {
                        result.warnings << QStringLiteral("Could not record the previous metadata of ") +
                                               companion.photo.fileName + QStringLiteral(": ") + *record.failure +
                                               QStringLiteral("; its metadata was not written.");
                        companion.writeMetadata = false;
                    }
                }
                journal.addIntent(JournalIntent{.position = companion.position,
                                                .entry = companion.entry,
                                                .sizeBefore = memberFile.size(),
                                                .modifiedMsBefore = memberFile.lastModified().toMSecsSinceEpoch()});
                group << companion;
            }
        }
        if (group.isEmpty())
            break;
        journal.commit();

        for (PreparedPhoto& prepared : group) {
            if (cancellation && cancellation->isCancelled()) {
                result.cancelled = true;
                break;
            }
            const PhotoItem& photo = prepared.photo;
            if (!QFileInfo(photo.path).isFile()) {
                result.warnings << QStringLiteral("File not found: ") + photo.path;
                continue;
            }
            if (onProgress && prepared.position <= total) {
                // Built before the co_await: g++ 12 mishandles temporaries inside co_await expressions.
                const BatchApplyProgress reported{
                    .current = prepared.position, .total = total, .path = photo.path};
                co_await onProgress(reported);
            }
            if (prepared.writeMetadata) {
                std::exception_ptr writeFailure;
                try {
                    // Replacing all metadata never strips a RAW (maker notes included): only its
                    // sidecar is cleared.
                    const MetadataMergeStrategy fileStrategy =
                        isRawFileName(photo.path) ? MetadataMergeStrategy::mergeOverwrite : strategy;
                    const MetadataWriteResult written =
                        co_await exifTool_.writeMetadata(photo.path, fileStrategy, prepared.fields);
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

            UndoLogEntry entry = prepared.entry;
            if (prepared.emptyName && prepared.position <= total) {
                result.warnings << QStringLiteral("Rename failed for ") + photo.fileName +
                                       QStringLiteral(": The new name is empty");
            } else if (!isSamePath(entry.newPath, photo.path)) {
                const auto failure = renameWithoutReplacing(photo.path, entry.newPath);
                if (failure) {
                    result.warnings << QStringLiteral("Rename failed for ") + photo.fileName +
                                           QStringLiteral(": ") + *failure;
                    entry.newPath = photo.path;
                } else {
                    ++result.renamedCount;
                }
            }
            BatchUndoRecorder::addFinalFile(entry);
            journal.addOutcome(JournalOutcome{.position = prepared.position,
                                              .newPath = entry.newPath,
                                              .size = entry.size,
                                              .modifiedMs = entry.modifiedMs});
            operations << entry;
            result.pathUpdates[photo.path] = entry.newPath;
        }
        if (result.cancelled)
            discardUnusedCopies(documentsDir, group, result.pathUpdates);
    }

    // Every write and rename has happened: a log that cannot be written must not lose the result,
    // and the journal stays to tell the next start what the batch did.
    std::optional<QString> logFailure;
    try {
        journal.commit();
        writeUndoLog(convention, operations, metadataTemplate, strategy, header);
        journal.remove();
        batch_history::prune(documentsDir, historyLimits_);
    } catch (const std::exception& error) {
        logFailure = errorText(error);
    }
    if (logFailure)
        result.warnings << QStringLiteral("Could not write undo log: ") + *logFailure;
    // Photos given, not the files that went with them.
    result.processedCount = int(std::count_if(given.cbegin(), given.cend(), [&result](const PhotoItem& photo) {
        return result.pathUpdates.contains(photo.path);
    }));
    co_return result;
}

QCoro::Task<PhotoItem> BatchApplyService::withMetadataRead(PhotoItem photo)
{
    std::optional<TextMap> read;
    try {
        read = co_await exifTool_.readMetadata(photo.path);
    } catch (...) {
        // Unreadable: named as a photo without metadata, as the workspace would show it.
    }
    if (read)
        photo.fullMetadata = *read;
    co_return photo;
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

CodeReplacements BatchApplyService::codeReplacements() const
{
    return loadCodeReplacements(directories_->documentsDir());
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
                                     MetadataMergeStrategy strategy, const JournalHeader& header) const
{
    const QString documentsDir = directories_->documentsDir();
    writeUndoLogFile(documentsDir, undoLogJson(clock_(), metadataTemplate.name, convention.name,
                                               operations, strategy, header.batchId));
}
