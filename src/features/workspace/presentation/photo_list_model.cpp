#include "features/workspace/presentation/photo_list_model.h"

#include "features/workspace/presentation/thumbnail_provider.h"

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
    case ThumbnailSourceRole:
        return ThumbnailProvider::sourceFor(row.path);
    default:
        return {};
    }
}

QHash<int, QByteArray> PhotoListModel::roleNames() const
{
    return {{PathRole, "path"},
            {FileNameRole, "fileName"},
            {IsSelectedRole, "isSelected"},
            {ThumbnailSourceRole, "thumbnailSource"}};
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
    return roles;
}
