/*
 * Serves the preview rows to QML: a view asks data for one role of one row, under the names that
 * roleNames publishes.
 */
#include "features/apply/presentation/apply_preview_list_model.h"

QVariant ApplyPreviewListModel::data(const QModelIndex& index, int role) const
{
    // Invalid, out-of-range or foreign indexes give an empty QVariant, so rows().at is never asked
    // for a missing row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const ApplyPreviewRow& row = rows().at(index.row());
    switch (role) {
    case PathRole:
        return row.path;
    case FileNameRole:
    case Qt::DisplayRole:
        return row.fileName;
    case NewNameRole:
        return row.newName;
    case NoteRole:
        return row.note;
    default:
        return {};
    }
}

QHash<int, QByteArray> ApplyPreviewListModel::roleNames() const
{
    return {{PathRole, "path"}, {FileNameRole, "fileName"}, {NewNameRole, "newName"}, {NoteRole, "note"}};
}
