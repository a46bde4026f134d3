/*
 * Gives QML one role per TextRow field and keeps the count property's notification tied to the
 * structural changes made by the base model.
 */
#include "ui/text_row_list_model.h"

TextRowListModel::TextRowListModel(QObject* parent) : KeyedListModel(parent)
{
    // These three signals cover the ways applyRows alters the number of rows; in-place edits emit
    // dataChanged and leave count as it is.
    connect(this, &QAbstractItemModel::rowsInserted, this, &TextRowListModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &TextRowListModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &TextRowListModel::countChanged);
}

QVariant TextRowListModel::data(const QModelIndex& index, int role) const
{
    // Rejects invalid, out-of-range and child indexes, which keeps the row lookup below within
    // bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TextRow& row = rows()[index.row()];
    switch (role) {
    case KeyRole:
        return row.key;
    case TitleRole:
    case Qt::DisplayRole:
        return row.title;
    case DetailRole:
        return row.detail;
    case OnRole:
        return row.on;
    case SectionRole:
        return row.section;
    case PartsRole:
        return row.parts;
    case ChoiceRole:
        return row.choice;
    case NoteRole:
        return row.note;
    default:
        return {};
    }
}

QHash<int, QByteArray> TextRowListModel::roleNames() const
{
    // QML delegates bind to these names, so renaming one breaks them without a C++ compile error.
    return {{KeyRole, "key"},         {TitleRole, "title"},     {DetailRole, "detail"},
            {OnRole, "on"},           {SectionRole, "section"}, {PartsRole, "parts"},
            {ChoiceRole, "choice"},   {NoteRole, "note"}};
}
