/*
 * Turns the workspace's photos into rows and keeps the update as small as the change. showPhotos
 * compares the new list with the current rows and takes one of two ways: if positions still match,
 * it patches the rows that differ through replaceRows; otherwise it builds the whole list and
 * hands it to applyRows. Either way, paths no longer shown are then dropped from the shared
 * thumbnail cache. data() answers from those same rows, and changedRoles has to mirror which role
 * reads which field.
 */
#include "features/workspace/presentation/photo_list_model.h"

#include "features/workspace/presentation/thumbnail_provider.h"

PhotoRow PhotoListModel::rowOf(const PhotoItem& photo, const QString& unitLabel)
{
    return {photo.path, photo.fileName, photo.isSelected, !photo.fullMetadata.empty(), unitLabel};
}

void PhotoListModel::showPhotos(const QList<PhotoItem>& photos, const QHash<QString, QString>& unitLabels)
{
    const QList<PhotoRow>& shown = rows();
    // Positions whose photo has another path: none when photos were read or selected, every
    // renamed one after a batch.
    QList<qsizetype> otherPaths;
    // With unequal counts the loop below never runs and otherPaths stays empty, so sameCount is
    // tested again before that emptiness is taken to mean "no path differs".
    const bool sameCount = shown.size() == photos.size();
    for (qsizetype i = 0; sameCount && i < photos.size(); ++i) {
        if (shown.at(i).path != photos.at(i).path)
            otherPaths << i;
    }
    bool renamedInPlace = sameCount && !otherPaths.isEmpty();
    QSet<QString> renamedFrom;
    if (renamedInPlace) {
        // Renamed where they stand, unless a path moved to another position: only the paths
        // that differ are looked up (a batch renames thousands of photos at once).
        QSet<QString> renamedTo;
        renamedTo.reserve(otherPaths.size());
        for (const qsizetype i : std::as_const(otherPaths))
            renamedTo.insert(photos.at(i).path);
        renamedFrom.reserve(otherPaths.size());
        for (const qsizetype i : std::as_const(otherPaths)) {
            // An old path that turns up among the new ones has moved. Rows a, b becoming x, b is a
            // rename in place; a, b becoming b, a is not, and goes the long way. renamedFrom may
            // then be half filled, but only the short way uses it.
            if (renamedTo.contains(shown.at(i).path)) {
                renamedInPlace = false;
                break;
            }
            renamedFrom.insert(shown.at(i).path);
        }
    }
    if (sameCount && (otherPaths.isEmpty() || renamedInPlace)) {
        QList<std::pair<int, PhotoRow>> changes;
        for (qsizetype i = 0; i < photos.size(); ++i) {
            const PhotoRow& row = shown.at(i);
            const PhotoItem& photo = photos.at(i);
            const QString unitLabel = unitLabels.value(photo.path);
            // hasMetadata and empty() are opposites, so their being equal means the row is out of
            // date. Every field of PhotoRow is compared here; one left out would keep its old
            // value on screen until something else in the row changed.
            if (row.path != photo.path || row.isSelected != photo.isSelected ||
                row.hasMetadata == photo.fullMetadata.empty() || row.fileName != photo.fileName ||
                row.unitLabel != unitLabel)
                changes.append({int(i), rowOf(photo, unitLabel)});
        }
        replaceRows(changes);
        // A photo renamed keeps no thumbnail under its old path.
        if (!renamedFrom.isEmpty())
            ThumbnailCache::shared()->forget(renamedFrom);
        return;
    }
    QList<PhotoRow> next;
    next.reserve(photos.size());
    // Starts as all the old paths and loses each one still present, so a, b becoming b, c leaves
    // just a. A photo that only moved keeps its thumbnail.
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
    // The row is used unchecked below, so invalid indexes are turned away first, as are those with
    // a parent, since the list is flat.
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

// A path feeds two roles because data() derives the thumbnail's URL from it, and the file name two
// because it is also the display text. A role added to data() needs its field compared here too.
// Equal rows give an empty list.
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
