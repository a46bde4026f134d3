#pragma once

#include "models/metadata_template.h"
#include "models/photo_item.h"
#include "models/rename_convention.h"
#include "platform/directories.h"
#include "services/batch_history.h"
#include "services/cancellation_flag.h"
#include "services/metadata_merge_strategy.h"
#include "services/raw_handling.h"
#include "services/undo_log.h"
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
    QStringList warnings;                       // every problem, in the order it happened
    bool cancelled = false;                     // stopped on request before every photo was handled
    int totalCount = 0;                         // photos given to apply
};

// Writes one template into each photo, renames each after one rule and records in the undo log
// "apply_logs/last_apply.json" of the documents folder what undoing it needs: the renames, what
// each write replaced, and each file as the batch left it. Before a photo is touched, what the
// batch will do to it is in the write-ahead journal (batch_journal.h), so that a batch cut short by
// a crash can still be undone; the previous batch moves into the history (batch_history.h). A
// problem never stops the batch; it becomes a warning. A cancellation stops it between two photos.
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

    void setHistoryLimits(BatchHistoryLimits limits) { historyLimits_ = limits; }
    // Where RAW metadata goes and whether a first rename keeps the camera's name (the settings).
    void setRawHandling(RawHandling handling) { rawHandling_ = handling; }
    // The code replacements list the batch expands (kept in the library folder).
    CodeReplacements codeReplacements() const;

private:
    QCoro::Task<std::optional<QString>> metadataEngineProblem();
    // The photo with its full metadata read from the file (unchanged when it cannot be read).
    QCoro::Task<PhotoItem> withMetadataRead(PhotoItem photo);
    QString newNameFor(const BatchNaming& naming, const PhotoItem& photo, const SequenceNumbers& numbers,
                       const CaptureDate& taken, const TextMap& fields) const;
    void writeUndoLog(const RenameConvention& convention, const QList<UndoLogEntry>& operations,
                      const MetadataTemplate& metadataTemplate, MetadataMergeStrategy strategy,
                      const JournalHeader& header) const;

    ExifToolService& exifTool_;
    std::shared_ptr<Directories> directories_;
    Clock clock_;
    BatchHistoryLimits historyLimits_;
    RawHandling rawHandling_;
};
