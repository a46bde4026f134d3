#include "features/workspace/presentation/workflow_choice_list_model.h"

WorkflowChoiceRow WorkflowChoiceRow::forItem(const QString& id, const QString& name, bool isFavorite)
{
    return {id, isFavorite ? QStringLiteral("\u2605 ") + name : name};
}

int WorkflowChoiceListModel::indexOfId(const QString& id) const
{
    for (int i = 0; i < rows().size(); ++i)
        if (rows()[i].id == id)
            return i;
    return -1;
}

QVariant WorkflowChoiceListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const WorkflowChoiceRow& row = rows().at(index.row());
    switch (role) {
    case ItemIdRole:
        return row.id;
    case Qt::DisplayRole:
    case LabelRole:
        return row.label;
    default:
        return {};
    }
}

QHash<int, QByteArray> WorkflowChoiceListModel::roleNames() const
{
    return {{ItemIdRole, "itemId"}, {LabelRole, "label"}};
}
