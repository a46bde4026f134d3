#pragma once

#include "platform/directories.h"
#include "services/batch_history.h"
#include "services/undo_log.h"
#include "utils/app_error.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class ExifToolService;

// What one photo's write does: its ExifTool arguments (the file is added) and the tags it
// changes, whose values before it are what undo writes back (a tag it lacked is deleted).
struct TagWrite {
    QStringList arguments;
    QStringList changedTags;
};

// One photo of a batch that changes a few known tags in place (capture times, GPS position).
struct TagChange {
    QString path;
    // The tags read just before the write.
    QStringList readTags;
    // The write, made from the tags as they are then; none leaves the photo as it is.
    std::function<std::optional<TagWrite>(const PreviousTags&)> write;
};

struct TagChangeProgress {
    int current = 0; // 1-based
    int total = 0;
    QString path;
};

struct TagChangeResult {
    int changedCount = 0;
    QStringList changedPaths;
    AppErrors warnings; // in the order the photos came
    QString batchId;
};

// Runs such changes as a batch of its own, like a template's batch: journaled before each group
// of photos is touched, its previous values in the undo log, listed in the History and undone
// from there (or with Undo), one photo after another.
class TagChangeBatch {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using ProgressCallback = std::function<QCoro::Task<void>(TagChangeProgress)>;

    TagChangeBatch(ExifToolService& exifTool, std::shared_ptr<Directories> directories,
                   Clock clock = std::chrono::system_clock::now);

    // `label` names the batch in the History (stored in the log's template name). Fails with a
    // PlatformError when the journal cannot be started (an interrupted batch must be answered
    // first); everything after that becomes warnings.
    QCoro::Task<TagChangeResult> run(QString label, QList<TagChange> changes, ProgressCallback onProgress = {});

    void setHistoryLimits(BatchHistoryLimits limits) { historyLimits_ = limits; }

private:
    ExifToolService& exifTool_;
    std::shared_ptr<Directories> directories_;
    Clock clock_;
    BatchHistoryLimits historyLimits_;
};
