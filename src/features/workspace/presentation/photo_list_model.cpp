#include "features/workspace/presentation/photo_list_model.h"

#include "features/workspace/presentation/thumbnail_provider.h"

PhotoRow PhotoListModel::rowOf(const PhotoItem& photo, const QString& unitLabel)
{
    return {photo.path, photo.fileName, photo.isSelected, !photo.fullMetadata.empty(), unitLabel};
}

void PhotoListModel::showPhotos(const QList<PhotoItem>& photos, const QHash<QString, QString>& unitLabels)
{
    const QList<PhotoRow>& shown = rows();
    bool samePhotos = shown.size() == photos.size();
    for (qsizetype i = 0; samePhotos && i < photos.size(); ++i)
        samePhotos = shown.at(i).path == photos.at(i).path;
    if (samePhotos) {
        QList<std::pair<int, PhotoRow>> changes;
        for (qsizetype i = 0; i < photos.size(); ++i) {
            const PhotoRow& row = shown.at(i);
            const PhotoItem& photo = photos.at(i);
            const QString unitLabel = unitLabels.value(photo.path);
            if (row.isSelected != photo.isSelected || row.hasMetadata == photo.fullMetadata.empty() ||
                row.fileName != photo.fileName || row.unitLabel != unitLabel)
                changes.append({int(i), rowOf(photo, unitLabel)});
        }
        replaceRows(changes);
        return;
    }
    QList<PhotoRow> next;
    next.reserve(photos.size());
    QSet<QString> left;
    left.reserve(shown.size());
    for (const PhotoRow& row : shown)
        left.insert(row.path);
    for (const PhotoItem& photo : photos) {
        next.append(rowOf(photo, unitLabels.value(photo.path)));
        left.remove(photo.path);
    }
    applyRows(next);
    // A photo that left the list (removed, or renamed by a batch) keeps no thumbnail in memory.
    ThumbnailCache::shared()->forget(left);
}

QVariant PhotoListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PhotoRow& row = rows().at(index.row());
    switch (role) {
    case PathRole:
        return row.path;
    case Qt::DisplayRole:
    case FileNameRole:
        return row.fileName;
    case IsSelectedRole:
        return row.isSelected;
    case HasMetadataRole:
        return row.hasMetadata;
    case ThumbnailSourceRole:
        return ThumbnailProvider::sourceFor(row.path);
    case UnitLabelRole:
        return row.unitLabel;
    default:
        return {};
    }
}

QHash<int, QByteArray> PhotoListModel::roleNames() const
{
    return {{PathRole, "path"},
            {FileNameRole, "fileName"},
            {IsSelectedRole, "isSelected"},
            {HasMetadataRole, "hasMetadata"},
            {ThumbnailSourceRole, "thumbnailSource"},
            {UnitLabelRole, "unitLabel"}};
}

QList<int> PhotoListModel::changedRoles(const PhotoRow& before, const PhotoRow& after) const
{
    QList<int> roles;
    if (before.path != after.path)
        roles << PathRole << ThumbnailSourceRole;
    if (before.fileName != after.fileName)
        roles << FileNameRole << Qt::DisplayRole;
    if (before.isSelected != after.isSelected)
        roles << IsSelectedRole;
    if (before.hasMetadata != after.hasMetadata)
        roles << HasMetadataRole;
    if (before.unitLabel != after.unitLabel)
        roles << UnitLabelRole;
    return roles;
}
