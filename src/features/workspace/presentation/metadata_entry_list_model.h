#pragma once

#include "ui/keyed_list_model.h"

#include "utils/ordered_map.h"

#include <QtQml/qqmlregistration.h>

struct MetadataEntryRow {
    QString key;
    QString value;
    bool operator==(const MetadataEntryRow&) const = default;
};

// A tag's value as the panel shows it: keyword hierarchies ("XMP-lr:HierarchicalSubject", read as
// "[Places|Europe|Norway, boat]") one a line, their levels joined by " › "; any other value as read.
QString metadataDisplayValue(const QString& key, const QString& value);

// The full metadata of the focused photo, sorted for display (keys compared lower-cased).
// Roles:
//   key   (string) the tag as read ("XMP-dc:Title", "Image Artist")
//   value (string) its value
class MetadataEntryListModel : public KeyedListModel<MetadataEntryRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by MainScreenModel")

public:
    enum Role { KeyRole = Qt::UserRole + 1, ValueRole };
    Q_ENUM(Role)

    using KeyedListModel::KeyedListModel;

    // Shows the tags whose key or value contains filter (any letter case); all for an empty one.
    void showMetadata(const TextMap& metadata, const QString& filter = {});
    void showRows(const QList<MetadataEntryRow>& rows) { applyRows(rows); }

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const MetadataEntryRow& row) const override { return row.key; }
};
