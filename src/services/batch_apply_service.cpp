#include "services/batch_apply_service.h"

#include "platform/no_replace_rename.h"
#include "services/batch_history.h"
#include "services/batch_journal.h"
#include "services/batch_naming.h"
#include "services/batch_rename_target.h"
#include "services/batch_undo_recorder.h"
#include "services/capture_date.h"
#include "services/exiftool_group_writer.h"
#include "services/exiftool_log.h"
#include "services/exiftool_reader.h"
#include "services/exiftool_service.h"
#include "services/exiftool_writer.h"
#include "services/name_prediction.h"
#include "services/rename_unit_plan.h"
#include "services/sidecar_creation.h"
#include "services/code_replacement_storage.h"
#include "services/template_value_resolver.h"
#include "utils/background_task.h"
#include "utils/errors.h"
#include "utils/file_paths.h"
#include "utils/photo_file_types.h"
#include "utils/rename_pattern.h"
#include "utils/token_parser.h"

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

// Photos whose intents reach the disk in one flush, and whose metadata is read and written in a
// few ExifTool commands. The first group is small, so that a batch starts at once; the groups then
// double up to a size where Cancel still takes effect within a fraction of a second. Every flush
// also writes out what ExifTool wrote since the last, so fewer, larger groups cost the disk less.
constexpr int firstGroupSize = 16;
constexpr int largestGroupSize = 64;

// A second ExifTool costs a quarter of a second or more of a core to start: a batch takes one
// only when it has enough groups to pay that back.
constexpr int spareSessionFromPhotos = 64;

// Whether the photo's names or template values depend on its own metadata (date taken, title,
// camera, place, tags).
bool needsPhotoMetadata(const QString& pattern, const TemplateValueResolver& values)
{
    return readsPhotoMetadata(pattern, TokenUse::renamePattern) || values.needsPhotoMetadata();
}

// Why the photo's metadata cannot be written at all, or none. ExifTool writes a photo through a
// new file beside it, so the folder must take new files too.
std::optional<AppError> unwritableReason(const QFileInfo& file, const QString& shownName)
{
    if (!file.isWritable())
        return AppError{.code = ErrorCode::photoNotWritable, .arguments = {shownName}};
    if (!QFileInfo(file.path()).isWritable())
        return AppError{.code = ErrorCode::photoFolderNotWritable, .arguments = {shownName}};
    return std::nullopt;
}

AppError fileNotFound(const QString& path)
{
    return AppError{.code = ErrorCode::fileNotFound, .arguments = {path}};
}

// Photos the workspace has not read yet, with their metadata read through `commands`: one
// command for all when ExifTool reads them without a word, else one by one. A photo that cannot
// be read stays as it is (named as a photo without metadata, as the workspace would show it).
QCoro::Task<QList<PhotoItem>> withMetadataRead(ExifToolCommandRunner& commands, QList<PhotoItem> photos)
{
    if (photos.isEmpty())
        co_return photos;
    ExifToolReader reader(commands);
    QStringList paths;
    for (const PhotoItem& photo : photos)
        paths << photo.path;
    std::optional<QList<TextMap>> together;
    if (paths.size() > 1) {
        try {
            together = co_await reader.readMetadataOfEach(paths);
        } catch (...) {
        }
    }
    for (qsizetype index = 0; index < photos.size(); ++index) {
        if (together) {
            photos[index].fullMetadata = (*together)[index];
            continue;
        }
        std::optional<TextMap> read;
        try {
            read = co_await reader.readMetadata(photos[index].path);
        } catch (...) {
        }
        if (read)
            photos[index].fullMetadata = *read;
    }
    co_return photos;
}

} // namespace

// One photo of a group, prepared and recorded, not yet touched.
struct BatchApplyService::PreparedPhoto {
    PhotoItem photo;
    int position = 0;
    UndoLogEntry entry;          // newPath: the planned target
    TextMap fields;              // the template's values as computed for this photo
    bool writeMetadata = false;
    bool emptyName = false;      // the rule gives it no name: it keeps its own
    qint64 sizeBefore = -1;
    qint64 modifiedMsBefore = -1;
    AppErrors warnings;          // found while preparing it (and for missing photos before it)
};

// The next photos of the batch. Warnings keep the batch's order: each photo carries those found
// before it, the group those found after its last photo.
struct BatchApplyService::PhotoGroup {
    QList<PreparedPhoto> photos;
    AppErrors trailingWarnings;
};

// A cancelled batch keeps no copy of a photo it never touched.
void BatchApplyService::discardUnusedCopies(const QString& documentsDir, const QList<PreparedPhoto>& group,
                         const OrderedMap<QString, QString>& handled)
{
    for (const PreparedPhoto& prepared : group) {
        if (handled.contains(prepared.photo.path) || !prepared.entry.metadataCopy)
            continue;
        if (const auto copy = undoMetadataCopyFile(documentsDir, *prepared.entry.metadataCopy))
            QFile::remove(*copy);
    }
}

// What one batch keeps from group to group.
struct BatchApplyService::Run {
    QList<PhotoItem> photos;
    QString pattern;
    MetadataMergeStrategy strategy;
    bool canWriteMetadata = false;
    const BatchNaming& naming;
    const BatchTemplateValues& templateValues;
    BatchUndoRecorder& undoRecorder;
    BatchJournal& journal;
    BatchUnitPlanner& units;
    int next = 0; // index of the next photo to prepare
    int groupSize = firstGroupSize;
    // Files renamed with an earlier photo of their unit (a RAW's twin and sidecars); their own
    // positions come after the photos'.
    QSet<QString> renamedWithUnit;
    int companionPositions = 0;
    int total() const { return int(photos.size()); }
};

QCoro::Task<BatchApplyResult> BatchApplyService::apply(QList<PhotoItem> photos,
                                                       MetadataTemplate metadataTemplate,
                                                       RenameConvention convention,
                                                       MetadataMergeStrategy strategy,
                                                       ProgressCallback onProgress,
                                                       std::shared_ptr<const CancellationFlag> cancellation)
{
    const QList<PhotoItem> given = photos;
    BatchApplyResult result;
    QList<UndoLogEntry> operations;
    const QString documentsDir = directories_->documentsDir();
    const auto startedAt = clock_();
    JournalHeader header{.kind = JournalKind::batch,
                         .batchId = {},
                         .timestampUtc = utcTimestamp(startedAt),
                         .templateName = metadataTemplate.name,
                         .conventionName = convention.name,
                         .strategy = strategy,
                         .total = 0,
                         .logFolder = {}};
    // Nothing is touched before the journal is on disk; an interrupted batch found there must be
    // answered first. The last batch moves into the history, its copies with it. (On the thread
    // pool: the history's logs are read to find a free id, the disk is flushed, and the photos'
    // folders are listed to find their units.)
    struct Started {
        std::shared_ptr<BatchJournal> journal;
        JournalHeader header;
        std::shared_ptr<BatchUnitPlanner> units;
        QList<PhotoItem> photos;
    };
    auto starting = startInBackground([documentsDir, header, wanted = newBatchId(startedAt), photos = std::move(photos),
                                       handling = rawHandling_]() mutable {
        // A RAW and its twin selected together are one photo of the batch: counted and numbered
        // once, renamed with the first of them.
        auto units = std::make_shared<BatchUnitPlanner>(handling);
        photos = units->onePerUnit(std::move(photos));
        header.total = int(photos.size());
        header.batchId = batch_history::unusedBatchId(documentsDir, wanted);
        auto journal = std::make_shared<BatchJournal>(BatchJournal::start(documentsDir, header));
        batch_history::moveLastBatchIntoHistory(documentsDir);
        return Started{.journal = journal, .header = header, .units = units, .photos = std::move(photos)};
    });
    auto startedOutcome = co_await starting;
    Started started = startedOutcome.take();
    header = started.header;
    photos = std::move(started.photos);
    result.totalCount = int(photos.size());
    const std::shared_ptr<BatchJournal> journalHeld = started.journal;
    BatchUnitPlanner& units = *started.units;
    BatchJournal& journal = *journalHeld;
    BatchUndoRecorder undoRecorder(exifTool_, documentsDir, strategy);

    const std::optional<QString> engineProblem = co_await metadataEngineProblem();
    if (engineProblem) {
        result.warnings << AppError{.code = ErrorCode::metadataEngineUnavailable, .arguments = {*engineProblem}};
    }

    const CodeReplacements codes = codeReplacements();
    const BatchNaming naming(metadataTemplate.fields, convention.pattern, strategy, codes);
    const BatchTemplateValues templateValues(metadataTemplate.fields, convention.pattern, photos, codes);
    Run run{.photos = photos,
            .pattern = convention.pattern,
            .strategy = strategy,
            .canWriteMetadata = !engineProblem,
            .naming = naming,
            .templateValues = templateValues,
            .undoRecorder = undoRecorder,
            .journal = journal,
            .units = units,
            .next = 0,
            .groupSize = firstGroupSize,
            .renamedWithUnit = {},
            .companionPositions = int(photos.size())};
    const auto isCancelled = [&cancellation] { return cancellation && cancellation->isCancelled(); };

    // ExifTool works on one group while the next is prepared: its previous values are read in the
    // same session right behind the writes, and its intents reach the disk together with the
    // outcomes of the group before.
    // A long batch reads in a second ExifTool while the first writes, when another may run: the
    // reads cost ExifTool about as much as the writes. It starts in the background and takes over
    // the reads once it answers; until then, and when there is none, the writing session reads too.
    // (Asked for while the first is held: only a caller holding one may ask for another.)
    std::optional<QCoro::Task<std::unique_ptr<ExifToolCommandRunner>>> spareStarting;
    std::unique_ptr<ExifToolCommandRunner> reader;

    PhotoGroup current;
    if (!isCancelled()) {
        std::unique_ptr<ExifToolCommandRunner> commands = co_await heldSession(run);
        if (commands && run.total() > spareSessionFromPhotos)
            spareStarting.emplace(exifTool_.holdAnotherSession());
        current = co_await prepareGroup(run, commands.get());
        co_await recordGroup(run, commands.get(), current);
    }
    co_await journal.commitOffThread();
    while (!current.photos.isEmpty() || !current.trailingWarnings.isEmpty()) {
        // The photos in hand: each reported before it is touched; Cancel keeps the rest untouched.
        QList<PreparedPhoto> inHand;
        QSet<int> goneAtTurn;
        for (const PreparedPhoto& prepared : current.photos) {
            if (isCancelled()) {
                result.cancelled = true;
                break;
            }
            if (!QFileInfo(prepared.photo.path).isFile()) {
                goneAtTurn.insert(prepared.position);
                continue;
            }
            if (onProgress && prepared.position <= run.total()) {
                // Built before the co_await: g++ 12 mishandles temporaries inside co_await expressions.
                const BatchApplyProgress reported{
                    .current = prepared.position, .total = run.total(), .path = prepared.photo.path};
                co_await onProgress(reported);
            }
            inHand << prepared;
        }

        std::unique_ptr<ExifToolCommandRunner> commands = co_await heldSession(run);
        if (spareStarting && spareStarting->isReady()) {
            reader = co_await spareTaken(std::move(*spareStarting));
            spareStarting.reset();
        }
        ExifToolCommandRunner* reading = reader ? reader.get() : commands.get();
        QCoro::Task<QList<PhotoWriteOutcome>> writing = writeGroup(run, commands.get(), inHand);
        PhotoGroup following;
        if (!result.cancelled && !isCancelled()) {
            following = co_await prepareGroup(run, reading);
        }
        QCoro::Task<void> recording = recordGroup(run, reading, following);
        const QList<PhotoWriteOutcome> written = co_await writing;

        int writtenIndex = 0;
        for (const PreparedPhoto& prepared : current.photos) {
            const bool handled = writtenIndex < inHand.size() && inHand[writtenIndex].position == prepared.position;
            if (!handled) {
                // Missing when its turn came, or left untouched by Cancel.
                result.warnings << prepared.warnings;
                if (goneAtTurn.contains(prepared.position))
                    result.warnings << fileNotFound(prepared.photo.path);
                continue;
            }
            const PhotoWriteOutcome& outcome = written[writtenIndex++];
            result.warnings << prepared.warnings;
            finishPhoto(run, prepared, outcome, result, operations);
        }
        result.warnings << current.trailingWarnings;
        co_await recording;
        commands.reset();
        if (result.cancelled) {
            discardUnusedCopies(documentsDir, current.photos, result.pathUpdates);
            discardUnusedCopies(documentsDir, following.photos, result.pathUpdates);
            break;
        }
        co_await journal.commitOffThread();
        current = following;
    }

    // Nothing may outlive the batch: a second session still starting is waited for.
    if (spareStarting)
        co_await spareTaken(std::move(*spareStarting));
    reader.reset();

    // Every write and rename has happened: a log that cannot be written must not lose the result,
    // and the journal stays to tell the next start what the batch did.
    // (On the thread pool: a log of many photos takes a while to write and flush.)
    // The operations go with it and are freed there: thousands of photos' previous values take
    // the window's thread a while to free.
    auto ending = startInBackground([journalHeld, documentsDir, operations = std::move(operations), strategy, header,
                                     limits = historyLimits_, endedAt = clock_()]() mutable {
        journalHeld->commit();
        writeUndoLogFile(documentsDir, undoLogJson(endedAt, header.templateName, header.conventionName, operations,
                                                   strategy, header.batchId));
        operations.clear();
        journalHeld->remove();
        batch_history::prune(documentsDir, limits);
        return true;
    });
    auto ended = co_await ending;
    std::optional<QString> logFailure;
    try {
        ended.take();
    } catch (const std::exception& error) {
        logFailure = errorText(error);
    }
    if (logFailure)
        result.warnings << AppError{.code = ErrorCode::undoLogNotWritten, .arguments = {*logFailure}};
    // Photos given, not the files that went with them.
    result.processedCount = int(std::count_if(given.cbegin(), given.cend(), [&result](const PhotoItem& photo) {
        return result.pathUpdates.contains(photo.path);
    }));
    co_return result;
}

QCoro::Task<std::unique_ptr<ExifToolCommandRunner>> BatchApplyService::heldSession(Run& run)
{
    if (!run.canWriteMetadata)
        co_return std::unique_ptr<ExifToolCommandRunner>();
    std::unique_ptr<ExifToolCommandRunner> commands;
    try {
        commands = co_await exifTool_.holdSession();
    } catch (...) {
        // Each command of the group then says why it could not run.
        qCWarning(exifToolLog) << "the batch runs without a held session:" << errorText(std::current_exception());
    }
    co_return commands;
}

QCoro::Task<std::unique_ptr<ExifToolCommandRunner>>
BatchApplyService::spareTaken(QCoro::Task<std::unique_ptr<ExifToolCommandRunner>> starting)
{
    std::unique_ptr<ExifToolCommandRunner> spare;
    try {
        spare = co_await starting;
    } catch (...) {
        qCDebug(exifToolLog) << "no second session for the batch:" << errorText(std::current_exception());
    }
    co_return spare;
}

QCoro::Task<BatchApplyService::PhotoGroup> BatchApplyService::prepareGroup(Run& run, ExifToolCommandRunner* commands)
{
    PhotoGroup group;
    QStringList pendingWarnings;
    QList<int> indexes;
    const int groupSize = std::exchange(run.groupSize, std::min(2 * run.groupSize, largestGroupSize));
    for (; run.next < run.total() && indexes.size() < groupSize; ++run.next) {
        if (run.renamedWithUnit.contains(absoluteCleanPath(run.photos[run.next].path)))
            continue;
        // A missing photo still uses up its position.
        if (!QFileInfo(run.photos[run.next].path).isFile()) {
            pendingWarnings << QStringLiteral("File not found: ") + run.photos[run.next].path;
            indexes << -1 - run.next; // its warning's place
            continue;
        }
        indexes << run.next;
    }
    // A photo the workspace has not read yet is read now, when its name or values need its
    // metadata: it is never named or described after a guess such as its file time.
    if (commands && needsPhotoMetadata(run.pattern, run.templateValues.resolver())) {
        QList<PhotoItem> unread;
        for (const int index : indexes) {
            if (index >= 0 && run.photos[index].fullMetadata.empty())
                unread << run.photos[index];
        }
        const QList<PhotoItem> read = co_await withMetadataRead(*commands, unread);
        qsizetype readIndex = 0;
        for (const int index : indexes) {
            if (index >= 0 && run.photos[index].fullMetadata.empty())
                run.photos[index] = read[readIndex++];
        }
    }

    AppErrors warnings;
    for (const int index : indexes) {
        if (index < 0) {
            warnings << fileNotFound(run.photos[-1 - index].path);
            continue;
        }
        const PhotoItem& photo = run.photos[index];
        // Its unit may have come with an earlier photo of this group.
        if (run.renamedWithUnit.contains(absoluteCleanPath(photo.path)))
            continue;
        const QFileInfo file(photo.path);
        PreparedPhoto prepared{.photo = photo, .position = index + 1, .entry = {}, .writeMetadata = false};
        prepared.entry.originalPath = photo.path;
        // Read before the write, which changes the file time a photo without a date is named by.
        const CaptureDate taken = captureDateOf(photo);
        const ResolvedTemplateValues values = run.templateValues.valuesFor(index, photo, taken, localTime(clock_()));
        for (const QString& warning : values.warnings)
            warnings << AppError{.code = ErrorCode::templateValueProblem, .arguments = {photo.fileName, warning}};
        prepared.fields = values.fields;
        const QString newName = newNameFor(run.naming, photo, run.templateValues.numbersAt(index), taken, values.fields);
        QString target = photo.path;
        prepared.emptyName = newName.isEmpty();
        // The photo's unit (its RAW or JPEG twin, their sidecars) takes one base name free for
        // every member; a RAW's metadata goes where the settings say.
        RenameUnitPlan unit = run.units.plan(photo.path, newName, photo.fullMetadata, run.canWriteMetadata);
        if (unit.sidecarBlocked) {
            warnings << AppError{.code = ErrorCode::sidecarNameTaken,
                                 .arguments = {QFileInfo(*unit.sidecarBlocked).fileName(),
                                               QFileInfo(unit.rawPath).fileName()}};
        }
        // Made in the batch's own session: the sessions the batch holds may be all there are.
        if (unit.sidecarToCreate && commands) {
            if (const auto failure = co_await createSidecarFromRaw(*commands, unit.rawPath, *unit.sidecarToCreate)) {
                warnings << AppError{.code = ErrorCode::sidecarNotCreated,
                                     .arguments = {QFileInfo(*unit.sidecarToCreate).fileName(), *failure}};
                const QString sidecar = *unit.sidecarToCreate;
                unit.companions.removeIf([&sidecar](const UnitMemberPlan& member) { return member.path == sidecar; });
            }
        }
        if (!newName.isEmpty() && !isSamePath(unit.lead.newPath, photo.path))
            target = unit.lead.newPath;
        prepared.entry.newPath = target;
        prepared.writeMetadata = run.canWriteMetadata && unit.lead.writeMetadata;
        for (const auto& [key, value] : unit.lead.extraFields)
            prepared.fields[key] = value;
        if (prepared.writeMetadata) {
            // A photo that cannot be written at all gives one warning, not one per tag.
            if (const auto reason = unwritableReason(file, photo.fileName)) {
                warnings << *reason;
                prepared.writeMetadata = false;
            }
        }
        prepared.sizeBefore = file.size();
        prepared.modifiedMsBefore = file.lastModified().toMSecsSinceEpoch();
        prepared.warnings = std::exchange(warnings, {});
        group.photos << prepared;

        for (const UnitMemberPlan& member : unit.companions) {
            const QFileInfo memberFile(member.path);
            run.renamedWithUnit.insert(absoluteCleanPath(member.path));
            PreparedPhoto companion{.photo = PhotoItem{.path = member.path, .fileName = memberFile.fileName()},
                                    .position = ++run.companionPositions,
                                    .entry = {},
                                    .fields = prepared.fields,
                                    .writeMetadata = member.writeMetadata,
                                    .emptyName = prepared.emptyName};
            for (const auto& [key, value] : member.extraFields)
                companion.fields[key] = value;
            companion.entry.originalPath = member.path;
            companion.entry.newPath = member.newPath;
            companion.sizeBefore = memberFile.size();
            companion.modifiedMsBefore = memberFile.lastModified().toMSecsSinceEpoch();
            group.photos << companion;
        }
    }
    group.trailingWarnings = warnings;
    co_return group;
}

QCoro::Task<void> BatchApplyService::recordGroup(Run& run, ExifToolCommandRunner* commands, PhotoGroup& group)
{
    // Metadata goes in only once what it replaces is recorded.
    QList<int> writing;
    QList<PhotoUndoRecordRequest> requests;
    for (int index = 0; index < group.photos.size(); ++index) {
        const PreparedPhoto& prepared = group.photos[index];
        if (!prepared.writeMetadata)
            continue;
        writing << index;
        requests << PhotoUndoRecordRequest{.path = prepared.photo.path, .fields = prepared.fields,
                                           .position = prepared.position};
    }
    if (!requests.isEmpty()) {
        const QList<PhotoUndoRecord> records = co_await run.undoRecorder.recordEachBeforeWrite(commands, requests);
        for (qsizetype at = 0; at < writing.size(); ++at) {
            PreparedPhoto& prepared = group.photos[writing[at]];
            const PhotoUndoRecord& record = records[at];
            BatchUndoRecorder::addTo(prepared.entry, record);
            if (record.failure) {
                prepared.warnings << AppError{.code = ErrorCode::previousMetadataNotRecorded,
                                              .arguments = {prepared.photo.fileName, *record.failure}};
                prepared.writeMetadata = false;
            }
        }
    }
    for (const PreparedPhoto& prepared : group.photos) {
        run.journal.addIntent(JournalIntent{.position = prepared.position,
                                            .entry = prepared.entry,
                                            .sizeBefore = prepared.sizeBefore,
                                            .modifiedMsBefore = prepared.modifiedMsBefore});
    }
}

QCoro::Task<QList<PhotoWriteOutcome>> BatchApplyService::writeGroup(Run& run, ExifToolCommandRunner* commands,
                                                                     QList<PreparedPhoto> photos)
{
    QList<PhotoWriteOutcome> outcomes(photos.size());
    QList<PhotoFields> merging;
    QList<int> mergingIndexes;
    for (int index = 0; index < photos.size(); ++index) {
        if (!photos[index].writeMetadata)
            continue;
        if (!commands) {
            outcomes[index].failure = std::make_exception_ptr(
                PlatformError(QStringLiteral("ExifTool could not be started")));
            continue;
        }
        // Replacing metadata never strips a RAW (maker notes included): only its sidecar is
        // cleared.
        const MetadataMergeStrategy fileStrategy =
            isRawFileName(photos[index].photo.path) ? MetadataMergeStrategy::mergeOverwrite : run.strategy;
        if (fileStrategy == MetadataMergeStrategy::mergeOverwrite) {
            merging << PhotoFields{.path = photos[index].photo.path, .fields = photos[index].fields};
            mergingIndexes << index;
            continue;
        }
        // Replacing clears, checks and writes each photo in turn.
        ExifToolWriter writer(exifTool_.tagMapper(), *commands, keywordLevels_);
        try {
            outcomes[index].result =
                co_await writer.writeMetadata(photos[index].photo.path, fileStrategy, photos[index].fields);
        } catch (...) {
            outcomes[index].failure = std::current_exception();
        }
    }
    if (!merging.isEmpty()) {
        ExifToolGroupWriter writer(exifTool_.tagMapper(), *commands, keywordLevels_);
        const QList<PhotoWriteOutcome> merged = co_await writer.mergeEach(merging);
        for (qsizetype at = 0; at < mergingIndexes.size(); ++at)
            outcomes[mergingIndexes[at]] = merged[at];
    }
    co_return outcomes;
}

void BatchApplyService::finishPhoto(Run& run, const PreparedPhoto& prepared, const PhotoWriteOutcome& written,
                                    BatchApplyResult& result, QList<UndoLogEntry>& operations)
{
    const PhotoItem& photo = prepared.photo;
    if (prepared.writeMetadata) {
        if (written.failure) {
            result.warnings << AppError{.code = ErrorCode::metadataWriteFailed,
                                        .arguments = {photo.fileName, errorText(written.failure)}};
        } else {
            if (written.result.writtenTagCount > 0)
                ++result.metadataWrittenCount;
            result.warnings << written.result.errors;
        }
    }

    // Renamed only once its write is answered: a photo is never written under a name it has left.
    UndoLogEntry entry = prepared.entry;
    if (prepared.emptyName && prepared.position <= run.total()) {
        result.warnings << AppError{.code = ErrorCode::newNameEmpty, .arguments = {photo.fileName}};
    } else if (!isSamePath(entry.newPath, photo.path)) {
        const auto failure = renameWithoutReplacing(photo.path, entry.newPath);
        if (failure) {
            result.warnings << AppError{.code = ErrorCode::renameFailed, .arguments = {photo.fileName, *failure}};
            entry.newPath = photo.path;
        } else {
            ++result.renamedCount;
        }
    }
    BatchUndoRecorder::addFinalFile(entry);
    run.journal.addOutcome(JournalOutcome{.position = prepared.position,
                                          .newPath = entry.newPath,
                                          .size = entry.size,
                                          .modifiedMs = entry.modifiedMs});
    operations << entry;
    result.pathUpdates[photo.path] = entry.newPath;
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
