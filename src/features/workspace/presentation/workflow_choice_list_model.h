#pragma once

#include "ui/keyed_list_model.h"

#include <QtQml/qqmlregistration.h>

// One entry of a template or rename-rule selector.
struct WorkflowChoiceRow {
    QString id;
    QString label;  // the item's name, "★ " in front for a favourite
    bool operator==(const WorkflowChoiceRow&) const = default;

    static WorkflowChoiceRow forItem(const QString& id, const QString& name, bool isFavorite);
};

// The items of one selector, in catalogue order.
// Roles:
//   itemId (string) the item's id: the selector's value
//   label  (string) what the selector shows
class WorkflowChoiceListModel : public KeyedListModel<WorkflowChoiceRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by MainScreenModel")

public:
    enum Role { ItemIdRole = Qt::UserRole + 1, LabelRole };
    Q_ENUM(Role)

    using KeyedListModel::KeyedListModel;

    // Row of the item with this id, or -1.
    Q_INVOKABLE int indexOfId(const QString& id) const;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const WorkflowChoiceRow& row) const override { return row.id; }
};
