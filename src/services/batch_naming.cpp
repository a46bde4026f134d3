#include "services/batch_naming.h"

#include "platform/no_replace_rename.h"
#include "services/batch_rename_target.h"
#include "services/name_prediction.h"
#include "utils/file_paths.h"

#include <QFileInfo>

BatchNaming::BatchNaming(TextMap fields, QString pattern, MetadataMergeStrategy strategy)
    : fields_(std::move(fields)), pattern_(std::move(pattern)), strategy_(strategy)
{
}

QString BatchNaming::newName(const PhotoItem& photo, int sequence, const QDateTime& now,
                             const CaptureDate& taken) const
{
    return name_prediction::predictName(photo, fields_, pattern_, sequence, now, taken.dateTime,
                                        NamePredictionRules::forBatch(strategy_));
}

QList<PlannedRename> BatchNaming::plan(const QList<PhotoItem>& photos, const QDateTime& now,
                                       int limit) const
{
    const int count = limit < 0 ? int(photos.size()) : std::min(limit, int(photos.size()));
    QList<PlannedRename> planned;
    planned.reserve(count);
    PlannedFolderView folders;
    const auto isTaken = [&folders](const QString& path) { return folders.isTaken(path); };
    for (int index = 0; index < count; ++index) {
        const PhotoItem& photo = photos.at(index);
        PlannedRename row{.path = photo.path, .newFileName = photo.fileName};
        if (!QFileInfo(photo.path).isFile()) {
            row.missing = true;
            planned << row;
            continue;
        }
        const CaptureDate taken = captureDateOf(photo);
        row.captureDateSource = taken.source;
        const QString name = newName(photo, index + 1, now, taken);
        // An empty name is refused by the batch: the photo keeps its name.
        if (!name.isEmpty()) {
            const QString target = collisionFreeTarget(QFileInfo(photo.path).path(), name,
                                                       fileExtension(photo.fileName), photo.path, isTaken);
            if (!isSamePath(target, photo.path))
                folders.move(photo.path, target);
            row.newFileName = QFileInfo(target).fileName();
        }
        planned << row;
    }
    return planned;
}
