#pragma once

#include "ui/keyed_list_model.h"

struct MetadataTemplate;
struct RenameConvention;

#include <QtQml/qqmlregistration.h>

// One entry of a template or rename-rule selector.
struct WorkflowChoiceRow {
    QString id;
    QString label;        // the item's name, "★ " in front for a favourite
    QString description;  // what the item holds, one line under the name
    bool operator==(const WorkflowChoiceRow&) const = default;

    // Described by its values: "Title: Sunset · Keywords: sea, dusk", or "No fields yet".
    static WorkflowChoiceRow forTemplate(const MetadataTemplate& item);
    // Described by its pattern and the name it gives a sample photo: "{year}_{sequence} → 2026_1.jpg".
    static WorkflowChoiceRow forConvention(const RenameConvention& item);
};

// The items of one selector, in catalogue order.
// Roles:
//   itemId (string) the item's id: the selector's value
//   label  (string) what the selector shows
//   description (string) what the item holds
class WorkflowChoiceListModel : public KeyedListModel<WorkflowChoiceRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by MainScreenModel")

public:
    enum Role { ItemIdRole = Qt::UserRole + 1, LabelRole, DescriptionRole };
    Q_ENUM(Role)

    using KeyedListModel::KeyedListModel;

    // Row of the item with this id, or -1.
    Q_INVOKABLE int indexOfId(const QString& id) const;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const WorkflowChoiceRow& row) const override { return row.id; }
};
