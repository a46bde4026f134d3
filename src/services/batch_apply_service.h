#pragma once

#include "models/metadata_template.h"
#include "models/photo_item.h"
#include "models/rename_convention.h"
#include "platform/directories.h"
#include "services/batch_history.h"
#include "services/cancellation_flag.h"
#include "services/exiftool_group_writer.h"
#include "services/metadata_merge_strategy.h"
#include "services/raw_handling.h"
#include "services/undo_log.h"
#include "utils/app_error.h"
#include "utils/code_replacements.h"
#include "utils/ordered_map.h"
#include "utils/token_context.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class BatchNaming;
struct JournalHeader;
class ExifToolService;
class ExifToolCommandRunner;
struct CaptureDate;

// Sent once for each photo the batch handles, before its metadata is written.
struct BatchApplyProgress {
    int current = 0; // 1-based position in the list given to apply
    int total = 0;   // number of photos given to apply
    QString path;    // the photo's path before renaming
};

struct BatchApplyResult {
    int processedCount = 0;                     // photos whose file existed when their turn came
    OrderedMap<QString, QString> pathUpdates;   // old path to new path, one per processed photo
    int renamedCount = 0;                       // files actually renamed
    int metadataWrittenCount = 0;               // photos with at least one successful tag write
    AppErrors warnings;                         // every problem, in the order it happened
    bool cancelled = false;                     // stopped on request before every photo was handled
    int totalCount = 0;                         // photos given to apply
};

// Writes one template into each photo, renames each after one rule and records in the undo log
// "apply_logs/last_apply.json" of the documents folder what undoing it needs: the renames, what
// each write replaced, and each file as the batch left it. Before a photo is touched, what the
// batch will do to it is in the write-ahead journal (batch_journal.h), so that a batch cut short by
// a crash can still be undone; the previous batch moves into the history (batch_history.h). A
// problem never stops the batch; it becomes a warning. A cancellation stops it between two photos.
// Photos go a group at a time: a group's previous values are read in one ExifTool command, its
// writes are sent together (photos given the same values share one command), and while ExifTool
// writes one group the next is named and read; each photo is renamed once its write is answered.
// Fails before touching anything while an interrupted batch or undo waits for an answer.
class BatchApplyService {
public:
    // The progress callback may wait; the batch waits for it before going on.
    using ProgressCallback = std::function<QCoro::Task<void>(BatchApplyProgress)>;
    // The current time; tests fix it.
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    BatchApplyService(ExifToolService& exifTool, std::shared_ptr<Directories> directories,
                      Clock clock = std::chrono::system_clock::now);

    QCoro::Task<BatchApplyResult> apply(QList<PhotoItem> photos, MetadataTemplate metadataTemplate,
                                        RenameConvention convention, MetadataMergeStrategy strategy,
                                        ProgressCallback onProgress,
                                        std::shared_ptr<const CancellationFlag> cancellation = {});

    // The photo's metadata as it will be once the template is written, under keys that rename
    // tokens and the title lookup find ("XMP.Creator", "Creator", "XMP Creator", "author", ...):
    // the name prediction (services/name_prediction.h) with the batch's rules.
    static TextMap metadataAfterTemplate(MetadataMergeStrategy strategy, const TextMap& fullMetadata,
                                         const TextMap& fields);
    // The title for names: "XMP.Title", then "Title" (exact key first, then any letter case);
    // the value is returned untrimmed. None when neither has a non-blank value.
    static std::optional<QString> firstMetadataValue(const TextMap& metadata);

    // The history kept after each batch (the settings give them).
    void setHistoryLimits(BatchHistoryLimits limits) { historyLimits_ = limits; }
    const BatchHistoryLimits& historyLimits() const { return historyLimits_; }
    // Where RAW metadata goes and whether a first rename keeps the camera's name (the settings).
    void setRawHandling(RawHandling handling) { rawHandling_ = handling; }
    // Which levels of a hierarchical keyword go to the flat keyword lists (the settings).
    void setKeywordLevels(KeywordLevels levels) { keywordLevels_ = levels; }
    KeywordLevels keywordLevels() const { return keywordLevels_; }
    // The code replacements list the batch expands (kept in the library folder).
    CodeReplacements codeReplacements() const;

private:
    struct Run;
    struct PreparedPhoto;
    struct PhotoGroup;

    QCoro::Task<std::optional<QString>> metadataEngineProblem();
    // A session for one group's commands; none when metadata is not written.
    QCoro::Task<std::unique_ptr<ExifToolCommandRunner>> heldSession(Run& run);
    // The second session once started, or none when it could not be.
    static QCoro::Task<std::unique_ptr<ExifToolCommandRunner>>
    spareTaken(QCoro::Task<std::unique_ptr<ExifToolCommandRunner>> starting);
    // Names the next group of photos (reading what their names need) and plans their targets.
    QCoro::Task<PhotoGroup> prepareGroup(Run& run, ExifToolCommandRunner* commands);
    // Records what undoing each photo of the group needs and adds their intents to the journal.
    QCoro::Task<void> recordGroup(Run& run, ExifToolCommandRunner* commands, PhotoGroup& group);
    // Writes the photos' metadata, all commands sent at once; one outcome per photo, in order.
    QCoro::Task<QList<PhotoWriteOutcome>> writeGroup(Run& run, ExifToolCommandRunner* commands,
                                                     QList<PreparedPhoto> photos);
    // Counts the photo's write, renames it and records its outcome.
    void finishPhoto(Run& run, const PreparedPhoto& prepared, const PhotoWriteOutcome& written,
                     BatchApplyResult& result, QList<UndoLogEntry>& operations);
    static void discardUnusedCopies(const QString& documentsDir, const QList<PreparedPhoto>& group,
                                    const OrderedMap<QString, QString>& handled);
    QString newNameFor(const BatchNaming& naming, const PhotoItem& photo, const SequenceNumbers& numbers,
                       const CaptureDate& taken, const TextMap& fields) const;

    ExifToolService& exifTool_;
    std::shared_ptr<Directories> directories_;
    Clock clock_;
    BatchHistoryLimits historyLimits_;
    RawHandling rawHandling_;
    KeywordLevels keywordLevels_ = KeywordLevels::leaf;
};
