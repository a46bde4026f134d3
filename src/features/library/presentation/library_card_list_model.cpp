/*
 * Turns templates and rename rules into card rows of one shape and serves them to QML by role. The
 * of() overloads work out every text when the row is built, so data() just hands out stored
 * values. Fields a kind has no use for stay at their empty defaults.
 */
#include "library_card_list_model.h"

#include "utils/rename_sample.h"

#include <QCoreApplication>

namespace {

constexpr int keyChipCount = 4;

} // namespace

QString LibraryCardRow::keyOf(const QString& folderPath, const QString& id)
{
    // The line break keeps the two parts apart: folder "a" with id "bc" and folder "ab" with id
    // "c" would otherwise give the same key.
    return folderPath + QLatin1Char('\n') + id;
}

LibraryCardRow LibraryCardRow::of(const MetadataTemplate& item, const std::optional<QString>& defaultId)
{
    LibraryCardRow row;
    row.key = keyOf(item.folderPath, item.id);
    row.itemId = item.id;
    row.name = item.name;
    row.isFavorite = item.isFavorite;
    // An empty defaultId equals no id, so without a default no card is marked.
    row.isDefault = defaultId == item.id;
    const int count = int(item.fields.size());
    row.detail = QCoreApplication::translate("LibraryCard", "%n metadata field(s)", nullptr, count);
    for (auto it = item.fields.begin(); it != item.fields.end() && row.chips.size() < keyChipCount; ++it)
        row.chips << it->first;
    if (count == 0)
        row.chips << QCoreApplication::translate("LibraryCard", "No fields yet");
    // With six fields the loop above stops after four chips and this gives "+2"; with exactly four
    // it stays empty.
    if (count > keyChipCount)
        row.moreChip = QLatin1Char('+') + QString::number(count - keyChipCount);
    return row;
}

// Leaves chips and moreChip empty; the pattern serves both as the detail and as the source of the
// sample name.
LibraryCardRow LibraryCardRow::of(const RenameConvention& item, const std::optional<QString>& defaultId)
{
    LibraryCardRow row;
    row.key = keyOf(item.folderPath, item.id);
    row.itemId = item.id;
    row.name = item.name;
    row.isFavorite = item.isFavorite;
    row.isDefault = defaultId == item.id;
    row.detail = item.pattern;
    row.sampleName = rename_sample::exampleName(item.pattern);
    return row;
}

QVariant LibraryCardListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const LibraryCardRow& row = rows().at(index.row());
    switch (role) {
    case ItemKeyRole:
        return row.key;
    case ItemIdRole:
        return row.itemId;
    case Qt::DisplayRole:
    case NameRole:
        return row.name;
    case IsFavoriteRole:
        return row.isFavorite;
    case IsDefaultRole:
        return row.isDefault;
    case DetailRole:
        return row.detail;
    case ChipsRole:
        return row.chips;
    case MoreChipRole:
        return row.moreChip;
    case SampleNameRole:
        return row.sampleName;
    default:
        return {};
    }
}

QHash<int, QByteArray> LibraryCardListModel::roleNames() const
{
    // These names are what QML delegates bind to; renaming one here means changing the delegates
    // too.
    return {{ItemKeyRole, "itemKey"},       {ItemIdRole, "itemId"},       {NameRole, "name"},
            {IsFavoriteRole, "isFavorite"}, {IsDefaultRole, "isDefault"}, {DetailRole, "detail"},
            {ChipsRole, "chips"},           {MoreChipRole, "moreChip"},   {SampleNameRole, "sampleName"}};
}
