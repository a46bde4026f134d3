#pragma once

#include "models/photo_item.h"
#include "ui/keyed_list_model.h"

#include <QtQml/qqmlregistration.h>

// One photo as the grid and the list show it.
struct PhotoRow {
    QString path;      // identity of the row
    QString fileName;
    bool isSelected = false;
    bool hasMetadata = false;
    QString unitLabel; // "RAW+JPEG" on the tile of a RAW and its twin; empty for a photo alone
    bool operator==(const PhotoRow&) const = default;
};

// The photos of the workspace, in workspace order, for the grid and the list views.
// Roles:
//   path           (string) the file's full path; the row's identity
//   fileName       (string) the last segment of the path
//   isSelected     (bool)   the photo is selected
//   hasMetadata    (bool)   the photo's metadata has been read
//   thumbnailSource (url)   image source for the thumbnail provider (see ThumbnailProvider)
//   unitLabel      (string) "RAW+JPEG", "RAW+HEIC", ... when the tile stands for a RAW and its twin
class PhotoListModel : public KeyedListModel<PhotoRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by MainScreenModel")

public:
    enum Role {
        PathRole = Qt::UserRole + 1,
        FileNameRole,
        IsSelectedRole,
        ThumbnailSourceRole,
        HasMetadataRole,
        UnitLabelRole
    };
    Q_ENUM(Role)

    using KeyedListModel::KeyedListModel;

    // Shows the workspace's photos. While the same photos stay in the same order (a load, a
    // selection) only the rows that differ are reported, without building the other rows again;
    // photos that come, go or are renamed become inserts, removes and changes by identity.
    // `unitLabels`: the mark of each tile that stands for a RAW and its twin, by path.
    void showPhotos(const QList<PhotoItem>& photos, const QHash<QString, QString>& unitLabels = {});
    static PhotoRow rowOf(const PhotoItem& photo, const QString& unitLabel = {});

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const PhotoRow& row) const override { return row.path; }
    QList<int> changedRoles(const PhotoRow& before, const PhotoRow& after) const override;
};
