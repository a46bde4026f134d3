/*
 * Gathers what is needed to put a photo back after its metadata is written. recordEachBeforeWrite
 * chooses between old tag values and a copy of the whole file, and recordBeforeWrite sends a
 * single photo down the same path. The resulting record goes into the photo's log entry through
 * addTo, and addFinalFile completes that entry once the file lies at its newPath.
 */
#include "services/batch_undo_recorder.h"

#include "services/exiftool_service.h"
#include "services/previous_metadata.h"
#include "services/whole_file_copy.h"
#include "utils/background_task.h"
#include "utils/errors.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

BatchUndoRecorder::BatchUndoRecorder(ExifToolService& exifTool, QString documentsDir,
                                     MetadataMergeStrategy strategy)
    : exifTool_(exifTool), documentsDir_(std::move(documentsDir)), strategy_(strategy)
{
}

QCoro::Task<PhotoUndoRecord> BatchUndoRecorder::recordBeforeWrite(QString path, TextMap fields, int position)
{
    const QList<PhotoUndoRecordRequest> photos{PhotoUndoRecordRequest{.path = path, .fields = fields, .position = position}};
    // With no command runner given, the old values are read through the service.
    const QList<PhotoUndoRecord> records = co_await recordEachBeforeWrite(nullptr, photos);
    co_return records.constFirst();
}

QCoro::Task<PhotoUndoRecord> BatchUndoRecorder::copyWholeFile(QString path, int position)
{
    PhotoUndoRecord record;
    std::exception_ptr failure;
    // An error here becomes the record's failure text instead of leaving the coroutine, so one
    // photo that cannot be copied does not stop the others of its group.
    try {
        const QString folder = undoMetadataCopyFolder(documentsDir_);
        if (!QDir().mkpath(folder))
            throw PlatformError(QStringLiteral("Cannot create folder ") + folder);
        const QString suffix = QFileInfo(path).suffix();
        // The name is relative to the undo copy folder and keeps the photo's suffix: position 7 of
        // a .jpg gives last_apply_metadata/7.jpg. Positions must differ within a batch, or two
        // photos would ask for the same copy file.
        const QString name = QStringLiteral("last_apply_metadata/%1").arg(position) +
                             (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
        const QString copyFile = *undoMetadataCopyFile(documentsDir_, name);
        // Photos can be large: the copy streams off the event loop's thread.
        auto job = startInBackground([path, copyFile] { return copyFileExclusively(path, copyFile); });
        auto copied = co_await job;
        // The record is filled only after the copy has succeeded, so a copy name never appears in
        // it without its fingerprint.
        record.original = copied.take();
        record.metadataCopy = name;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return PhotoUndoRecord{.previousTags = {}, .metadataCopy = {}, .original = {}, .failure = errorText(failure)};
    co_return record;
}

QCoro::Task<QList<PhotoUndoRecord>> BatchUndoRecorder::recordEachBeforeWrite(ExifToolCommandRunner* commands,
                                                                             QList<PhotoUndoRecordRequest> photos)
{
    QList<PhotoUndoRecord> records;
    if (strategy_ != MetadataMergeStrategy::mergeOverwrite) {
        // Clearing leaves nothing to write back tag by tag: the file's own bytes are the only
        // exact record of what it held.
        for (const PhotoUndoRecordRequest& photo : photos)
            records << co_await copyWholeFile(photo.path, photo.position);
        co_return records;
    }

    QList<PhotoFields> group;
    for (const PhotoUndoRecordRequest& photo : photos)
        group << PhotoFields{.path = photo.path, .fields = photo.fields};
    QList<previous_metadata::PreviousTagsOutcome> read;
    if (commands)
        read = co_await previous_metadata::readPreviousTagsOfEach(*commands, exifTool_.tagMapper(), group);
    else
        read = co_await previous_metadata::readPreviousTagsOfEach(exifTool_, group);
    // Outcomes are matched to photos by index, so both lists must keep the same order.
    for (qsizetype index = 0; index < read.size(); ++index) {
        const previous_metadata::PreviousTagsOutcome& outcome = read[index];
        if (outcome.failure) {
            records << PhotoUndoRecord{.previousTags = {}, .metadataCopy = {}, .original = {}, .failure = outcome.failure};
        } else if (outcome.needsWholeCopy) {
            // A tag in a block no write can address on its own (a second IPTC block): writing the
            // old values back would land in other blocks, so the file as it is is kept instead.
            records << co_await copyWholeFile(photos[index].path, photos[index].position);
        } else {
            records << PhotoUndoRecord{.previousTags = outcome.tags, .metadataCopy = {}, .original = {}, .failure = {}};
        }
    }
    co_return records;
}

// The failure is not carried over to the entry: a caller has to check it on the record before
// writing the photo.
void BatchUndoRecorder::addTo(UndoLogEntry& entry, const PhotoUndoRecord& record)
{
    entry.previousTags = record.previousTags;
    entry.metadataCopy = record.metadataCopy;
    // Only a whole-file copy has a fingerprint; for a record of tag values the entry's copySize
    // and copySha256 stay as they were.
    if (record.original) {
        entry.copySize = record.original->size;
        entry.copySha256 = QString::fromLatin1(record.original->sha256Hex);
    }
}

void BatchUndoRecorder::addFinalFile(UndoLogEntry& entry)
{
    // Reads the disk at newPath, so newPath must be set first. If no file is there, the entry's
    // size and time are left untouched.
    const QFileInfo file(entry.newPath);
    if (!file.isFile())
        return;
    entry.size = file.size();
    entry.modifiedMs = file.lastModified().toMSecsSinceEpoch();
}
