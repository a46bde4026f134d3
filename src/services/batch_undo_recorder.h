#pragma once

#include "services/metadata_merge_strategy.h"
#include "services/undo_log.h"
#include "services/whole_file_copy.h"
#include "utils/ordered_map.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class ExifToolService;

// What a photo's write will replace, taken just before the write.
struct PhotoUndoRecord {
    std::optional<PreviousTags> previousTags;
    std::optional<QString> metadataCopy;
    std::optional<FileFingerprint> original; // the file the copy was taken of
    std::optional<QString> failure;          // why nothing could be recorded: the photo must not be written
};

// Keeps what a batch needs to be undone: before each photo's metadata is written, what the write
// will replace (the old values of the tags when merging, a copy of the whole file as it was when
// replacing everything); after its rename, the file's size and modification time.
class BatchUndoRecorder {
public:
    BatchUndoRecorder(ExifToolService& exifTool, QString documentsDir, MetadataMergeStrategy strategy);

    // `position` names the photo's copy (1-based position in the batch).
    QCoro::Task<PhotoUndoRecord> recordBeforeWrite(QString path, TextMap fields, int position);

    // Puts a record into the photo's log entry.
    static void addTo(UndoLogEntry& entry, const PhotoUndoRecord& record);
    // The file as the batch leaves it (after its rename), so that undo can tell whether it changed.
    static void addFinalFile(UndoLogEntry& entry);

private:
    ExifToolService& exifTool_;
    QString documentsDir_;
    MetadataMergeStrategy strategy_;
};
