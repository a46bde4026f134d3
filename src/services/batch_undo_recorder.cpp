#include "services/batch_undo_recorder.h"

#include "services/exiftool_service.h"
#include "services/previous_metadata.h"
#include "utils/errors.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

BatchUndoRecorder::BatchUndoRecorder(ExifToolService& exifTool, QString documentsDir,
                                     MetadataMergeStrategy strategy)
    : exifTool_(exifTool), documentsDir_(std::move(documentsDir)), strategy_(strategy)
{
}

void BatchUndoRecorder::startBatch()
{
    QDir(undoMetadataCopyFolder(documentsDir_)).removeRecursively();
}

QCoro::Task<PhotoUndoRecord> BatchUndoRecorder::recordBeforeWrite(QString path, TextMap fields, int position)
{
    PhotoUndoRecord record;
    std::exception_ptr failure;
    try {
        if (strategy_ == MetadataMergeStrategy::mergeOverwrite) {
            record.previousTags = co_await previous_metadata::readPreviousTags(exifTool_, path, fields);
        } else {
            const QString folder = undoMetadataCopyFolder(documentsDir_);
            if (!QDir().mkpath(folder))
                throw PlatformError(QStringLiteral("Cannot create folder ") + folder);
            const QString name = QStringLiteral("last_apply_metadata/%1.mie").arg(position);
            const QString copyFile = *undoMetadataCopyFile(documentsDir_, name);
            QFile::remove(copyFile); // ExifTool never writes over an existing file
            const bool copied = co_await previous_metadata::copyRemovableMetadata(exifTool_, path, copyFile);
            record.metadataCopy = copied ? name : QString();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return PhotoUndoRecord{.previousTags = {}, .metadataCopy = {}, .failure = errorText(failure)};
    co_return record;
}

void BatchUndoRecorder::addTo(UndoLogEntry& entry, const PhotoUndoRecord& record)
{
    entry.previousTags = record.previousTags;
    entry.metadataCopy = record.metadataCopy;
}

void BatchUndoRecorder::addFinalFile(UndoLogEntry& entry)
{
    const QFileInfo file(entry.newPath);
    if (!file.isFile())
        return;
    entry.size = file.size();
    entry.modifiedMs = file.lastModified().toMSecsSinceEpoch();
}
