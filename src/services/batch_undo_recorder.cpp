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
    PhotoUndoRecord record;
    std::exception_ptr failure;
    try {
        if (strategy_ == MetadataMergeStrategy::mergeOverwrite) {
            record.previousTags = co_await previous_metadata::readPreviousTags(exifTool_, path, fields);
        } else {
            // Clearing everything leaves nothing to write back tag by tag: the file's own bytes
            // are the only exact record of what it held.
            const QString folder = undoMetadataCopyFolder(documentsDir_);
            if (!QDir().mkpath(folder))
                throw PlatformError(QStringLiteral("Cannot create folder ") + folder);
            const QString suffix = QFileInfo(path).suffix();
            const QString name = QStringLiteral("last_apply_metadata/%1").arg(position) +
                                 (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
            const QString copyFile = *undoMetadataCopyFile(documentsDir_, name);
            // Photos can be large: the copy streams off the event loop's thread.
            auto job = startInBackground([path, copyFile] { return copyFileExclusively(path, copyFile); });
            auto copied = co_await job;
            record.original = copied.take();
            record.metadataCopy = name;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return PhotoUndoRecord{
            .previousTags = {}, .metadataCopy = {}, .original = {}, .failure = errorText(failure)};
    co_return record;
}

void BatchUndoRecorder::addTo(UndoLogEntry& entry, const PhotoUndoRecord& record)
{
    entry.previousTags = record.previousTags;
    entry.metadataCopy = record.metadataCopy;
    if (record.original) {
        entry.copySize = record.original->size;
        entry.copySha256 = QString::fromLatin1(record.original->sha256Hex);
    }
}

void BatchUndoRecorder::addFinalFile(UndoLogEntry& entry)
{
    const QFileInfo file(entry.newPath);
    if (!file.isFile())
        return;
    entry.size = file.size();
    entry.modifiedMs = file.lastModified().toMSecsSinceEpoch();
}
