#pragma once

#include "models/metadata_template.h"
#include "models/rename_convention.h"
#include "ui/keyed_list_model.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// One card of the Workflows page.
struct LibraryCardRow {
    QString key; // folder and id: ids repeat across folders
    QString itemId;
    QString name;
    bool isFavorite = false;
    bool isDefault = false;
    QString detail;     // "5 metadata field(s)" or the rule's pattern
    QStringList chips;  // a template's first four field keys, or "No fields yet"
    QString moreChip;   // "+2" when a template has more than four fields
    QString sampleName; // a rule's pattern applied to the sample photo
    bool operator==(const LibraryCardRow&) const = default;

    static LibraryCardRow of(const MetadataTemplate& item, const std::optional<QString>& defaultId);
    static LibraryCardRow of(const RenameConvention& item, const std::optional<QString>& defaultId);
    static QString keyOf(const QString& folderPath, const QString& id);
};

// The cards of the Workflows page, in the order shown.
// Roles:
//   itemKey    (string)     identity of the card, for the page's operations
//   itemId     (string)     the item's id
//   name       (string)
//   isFavorite (bool)
//   isDefault  (bool)       the item is the default of its kind
//   detail     (string)     field count or pattern
//   chips      (stringlist) field key chips
//   moreChip   (string)     "+N" or ""
//   sampleName (string)     a rule's sample name, "" for a template
class LibraryCardListModel : public KeyedListModel<LibraryCardRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by LibraryScreenModel")

public:
    enum Role {
        ItemKeyRole = Qt::UserRole + 1,
        ItemIdRole,
        NameRole,
        IsFavoriteRole,
        IsDefaultRole,
        DetailRole,
        ChipsRole,
        MoreChipRole,
        SampleNameRole
    };

    using KeyedListModel::KeyedListModel;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const LibraryCardRow& row) const override { return row.key; }
};
