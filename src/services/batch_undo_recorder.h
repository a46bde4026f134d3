#pragma once

#include "services/metadata_merge_strategy.h"
#include "services/undo_log.h"
#include "services/whole_file_copy.h"
#include "utils/ordered_map.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class ExifToolService;
class ExifToolCommandRunner;

// What a photo's write will replace, taken just before the write.
struct PhotoUndoRecord {
    std::optional<PreviousTags> previousTags;
    std::optional<QString> metadataCopy;
    std::optional<FileFingerprint> original; // the file the copy was taken of
    std::optional<QString> failure;          // why nothing could be recorded: the photo must not be written
};

// One photo whose undo record a group asks for.
struct PhotoUndoRecordRequest {
    QString path;
    TextMap fields;
    int position = 0; // names the photo's copy (1-based position in the batch)
};

// Keeps what a batch needs to be undone: before each photo's metadata is written, what the write
// will replace (the old values of the tags when merging, a copy of the whole file as it was when
// replacing everything, or when merging into a photo whose tags sit in a block no write can
// address on its own, such as a second IPTC block); after its rename, the file's size and
// modification time.
class BatchUndoRecorder {
public:
    BatchUndoRecorder(ExifToolService& exifTool, QString documentsDir, MetadataMergeStrategy strategy);

    // `position` names the photo's copy (1-based position in the batch).
    QCoro::Task<PhotoUndoRecord> recordBeforeWrite(QString path, TextMap fields, int position);
    // The same for a group of photos, in order; when merging, their old values are read in one
    // command through `commands` (a held session; without one, through the service).
    QCoro::Task<QList<PhotoUndoRecord>> recordEachBeforeWrite(ExifToolCommandRunner* commands,
                                                              QList<PhotoUndoRecordRequest> photos);

    // Puts a record into the photo's log entry.
    static void addTo(UndoLogEntry& entry, const PhotoUndoRecord& record);
    // The file as the batch leaves it (after its rename), so that undo can tell whether it changed.
    static void addFinalFile(UndoLogEntry& entry);

private:
    QCoro::Task<PhotoUndoRecord> copyWholeFile(QString path, int position);

    ExifToolService& exifTool_;
    QString documentsDir_;
    MetadataMergeStrategy strategy_;
};
