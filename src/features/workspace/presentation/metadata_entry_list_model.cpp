#include "features/workspace/presentation/metadata_entry_list_model.h"

#include "features/workspace/presentation/workspace_choices.h"

void MetadataEntryListModel::showMetadata(const TextMap& metadata, const QString& filter)
{
    const QString wanted = filter.trimmed();
    QList<MetadataEntryRow> entries;
    for (const auto& [key, value] : metadataDisplayOrder(metadata)) {
        if (wanted.isEmpty() || key.contains(wanted, Qt::CaseInsensitive) ||
            value.contains(wanted, Qt::CaseInsensitive))
            entries.append({key, value});
    }
    applyRows(entries);
}

QVariant MetadataEntryListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MetadataEntryRow& row = rows().at(index.row());
    switch (role) {
    case KeyRole:
        return row.key;
    case Qt::DisplayRole:
    case ValueRole:
        return row.value;
    default:
        return {};
    }
}

QHash<int, QByteArray> MetadataEntryListModel::roleNames() const
{
    return {{KeyRole, "key"}, {ValueRole, "value"}};
}
