#pragma once

#include "features/apply/application/apply_dialogs.h"
#include "ui/keyed_list_model.h"

#include <QtQml/qqmlregistration.h>

// The rename preview's rows (the panel's first few, or all of them in the confirmation dialog),
// keyed by path. Roles: path, fileName, newName, note.
class ApplyPreviewListModel : public KeyedListModel<ApplyPreviewRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by ApplyFlowModel")

public:
    enum Role { PathRole = Qt::UserRole + 1, FileNameRole, NewNameRole, NoteRole };

    using KeyedListModel::KeyedListModel;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const ApplyPreviewRow& row) const override { return row.path; }
};
