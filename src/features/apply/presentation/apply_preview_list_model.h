#pragma once

#include "ui/keyed_list_model.h"

#include <QtQml/qqmlregistration.h>

// One line of a rename preview: a photo's current name and the name it would get.
struct ApplyPreviewRow {
    QString path;
    QString fileName;
    QString newName;
    bool operator==(const ApplyPreviewRow&) const = default;
};

// The rename preview's rows (the panel's first few, or all of them in the confirmation dialog),
// keyed by path. Roles: path, fileName, newName.
class ApplyPreviewListModel : public KeyedListModel<ApplyPreviewRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by ApplyFlowModel")

public:
    enum Role { PathRole = Qt::UserRole + 1, FileNameRole, NewNameRole };

    using KeyedListModel::KeyedListModel;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const ApplyPreviewRow& row) const override { return row.path; }
};
