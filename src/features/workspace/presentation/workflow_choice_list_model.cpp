/*
 * Turns templates and rename conventions into selector rows and serves those rows to Qt views by
 * role. The two factory functions put together id, label and one-line description up front, so
 * data() only picks a stored string, and a row does not follow later changes of the item it was
 * made from.
 */
#include "features/workspace/presentation/workflow_choice_list_model.h"

#include "models/metadata_template.h"
#include "models/rename_convention.h"
#include "utils/rename_sample.h"

#include <QCoreApplication>

namespace {

QString labelOf(const QString& name, bool isFavorite)
{
    return isFavorite ? QStringLiteral("\u2605 ") + name : name;
}

// "XMP.Title" reads as "Title"; a key without a group stays as it is.
QString shortKey(const QString& key)
{
    // The last dot decides, so "A.B.C" gives "C". A key that ends in a dot, such as "XMP.", is
    // returned whole rather than as an empty name.
    const qsizetype dot = key.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && dot + 1 < key.size() ? key.mid(dot + 1) : key;
}

// One line: line breaks and tabs of a value would break the row.
QString oneLine(QString text)
{
    // Each control character becomes a space of its own, so a CR LF pair leaves two spaces and the
    // length stays the same.
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return text;
}

}  // namespace

WorkflowChoiceRow WorkflowChoiceRow::forTemplate(const MetadataTemplate& item)
{
    QStringList parts;
    for (const auto& [key, value] : item.fields)
        parts << shortKey(key) + QStringLiteral(": ") + oneLine(value);
    const QString description =
        parts.isEmpty() ? QCoreApplication::translate("LibraryCard", "No fields yet") : parts.join(QStringLiteral(" \u00b7 "));
    return {item.id, labelOf(item.name, item.isFavorite), description};
}

WorkflowChoiceRow WorkflowChoiceRow::forConvention(const RenameConvention& item)
{
    return {item.id, labelOf(item.name, item.isFavorite),
            oneLine(item.pattern) + QStringLiteral(" \u2192 ") + rename_sample::exampleName(item.pattern)};
}

int WorkflowChoiceListModel::indexOfId(const QString& id) const
{
    // A linear scan; should two rows share an id, the first one wins.
    for (int i = 0; i < rows().size(); ++i)
        if (rows()[i].id == id)
            return i;
    return -1;
}

QVariant WorkflowChoiceListModel::data(const QModelIndex& index, int role) const
{
    // Turns away invalid indexes, indexes of another model and rows out of range, so that
    // rows().at() below stays within bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const WorkflowChoiceRow& row = rows().at(index.row());
    switch (role) {
    case ItemIdRole:
        return row.id;
    case Qt::DisplayRole:
    case LabelRole:
        return row.label;
    case DescriptionRole:
        return row.description;
    default:
        return {};
    }
}

QHash<int, QByteArray> WorkflowChoiceListModel::roleNames() const
{
    return {{ItemIdRole, "itemId"}, {LabelRole, "label"}, {DescriptionRole, "description"}};
}
