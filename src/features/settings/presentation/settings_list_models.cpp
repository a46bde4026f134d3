/*
 * Serves the rows of the default pickers and of the shortcut list to QML by role, and translates
 * between a picker's row numbers and catalogue ids.
 */
#include "settings_list_models.h"

int SettingsChoiceListModel::indexOfId(const QString& id) const
{
    for (int row = 0; row < rows().size(); ++row) {
        if (rows()[row].id == id)
            return row;
    }
    return 0;
}

QString SettingsChoiceListModel::idAt(int row) const
{
    // A row out of range, such as -1 for no selection, gives the same empty id as the "None" row.
    return row >= 0 && row < rows().size() ? rows()[row].id : QString();
}

QVariant SettingsChoiceListModel::data(const QModelIndex& index, int role) const
{
    // Turns away invalid indexes, rows past the end and indexes with a parent, so the row access
    // below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SettingsChoiceRow& row = rows()[index.row()];
    switch (role) {
    case ItemIdRole:
        return row.id;
    case LabelRole:
    case Qt::DisplayRole:
        return row.label;
    default:
        return {};
    }
}

QHash<int, QByteArray> SettingsChoiceListModel::roleNames() const
{
    return {{ItemIdRole, "itemId"}, {LabelRole, "label"}};
}

QVariant ShortcutListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ShortcutRowData& row = rows()[index.row()];
    switch (role) {
    case CommandRole:
        return int(row.command);
    case TitleRole:
    case Qt::DisplayRole:
        return row.title;
    case BindingLabelRole:
        return row.bindingLabel;
    default:
        return {};
    }
}

QHash<int, QByteArray> ShortcutListModel::roleNames() const
{
    return {{CommandRole, "command"}, {TitleRole, "title"}, {BindingLabelRole, "bindingLabel"}};
}

QString ShortcutListModel::keyOf(const ShortcutRowData& row) const
{
    // The key leaves the binding label out, so a row keeps its key when its shortcut changes.
    return enumName(row.command);
}
