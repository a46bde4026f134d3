/*
 * Turns a photo's tag map into list rows: showMetadata orders and filters the tags, passes each
 * value through metadataDisplayValue and hands the rows to the base class, from which data reads
 * them back by role.
 */
#include "features/workspace/presentation/metadata_entry_list_model.h"

#include "features/workspace/presentation/workspace_choices.h"

QString metadataDisplayValue(const QString& key, const QString& value)
{
    // A missing separator gives -1, so a key with neither is kept whole; in
    // "XMP-lr:HierarchicalSubject" the colon at 6 makes the name start at 7.
    const qsizetype colon = key.lastIndexOf(QLatin1Char(':'));
    const qsizetype space = key.lastIndexOf(QLatin1Char(' '));
    const QString name = key.mid(std::max(colon, space) + 1).trimmed();
    if (name.compare(QLatin1String("HierarchicalSubject"), Qt::CaseInsensitive) != 0)
        return value;
    QString list = value.trimmed();
    if (list.startsWith(QLatin1Char('[')) && list.endsWith(QLatin1Char(']')))
        list = list.mid(1, list.size() - 2);
    QStringList lines;
    for (const QString& item : list.split(QStringLiteral(", "))) {
        QStringList levels;
        for (const QString& level : item.split(QLatin1Char('|'))) {
            if (!level.trimmed().isEmpty())
                levels << level.trimmed();
        }
        if (!levels.isEmpty())
            lines << levels.join(QStringLiteral(" › "));
    }
    // A value with no usable level, such as "[]", is shown as read rather than as a blank row.
    return lines.isEmpty() ? value : lines.join(QLatin1Char('\n'));
}

void MetadataEntryListModel::showMetadata(const TextMap& metadata, const QString& filter)
{
    const QString wanted = filter.trimmed();
    QList<MetadataEntryRow> entries;
    for (const auto& [key, value] : metadataDisplayOrder(metadata)) {
        // The filter is tested against the value as read, so "Europe|Norway" matches a hierarchy
        // but "Europe › Norway" does not.
        if (wanted.isEmpty() || key.contains(wanted, Qt::CaseInsensitive) ||
            value.contains(wanted, Qt::CaseInsensitive))
            entries.append({key, metadataDisplayValue(key, value)});
    }
    applyRows(entries);
}

QVariant MetadataEntryListModel::data(const QModelIndex& index, int role) const
{
    // Rejects invalid indexes before at(), which requires a row in range.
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
