#pragma once

#include "ui/keyed_list_model.h"
#include "utils/keyboard_shortcuts.h"

#include <QtQml/qqmlregistration.h>

// One entry of a default picker: "None" (id "") or a template or rename rule of the catalogue.
struct SettingsChoiceRow {
    QString id;
    QString label;  // the item's name, "★ " in front for a favourite
    bool operator==(const SettingsChoiceRow&) const = default;
};

// The entries of a default picker, "None" first, then the catalogue's items in order.
// Roles:
//   itemId (string) the entry's value
//   label  (string) what the picker shows
class SettingsChoiceListModel : public KeyedListModel<SettingsChoiceRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by SettingsScreenModel")

public:
    enum Role { ItemIdRole = Qt::UserRole + 1, LabelRole };

    using KeyedListModel::KeyedListModel;

    // Row of the entry with this id, or 0 ("None") when no entry has it.
    Q_INVOKABLE int indexOfId(const QString& id) const;
    QString idAt(int row) const;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const SettingsChoiceRow& row) const override { return row.id; }
};

struct ShortcutRowData {
    PhotoShortcutCommand command;
    QString title;         // the command's label
    QString bindingLabel;  // the current binding's label
    bool operator==(const ShortcutRowData&) const = default;
};

// One row per shortcut command, in command order.
// Roles:
//   command      (int)    the command, for SettingsScreenModel.setShortcut
//   title        (string) "Select All", ...
//   bindingLabel (string) "Ctrl+A", ...
class ShortcutListModel : public KeyedListModel<ShortcutRowData> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by SettingsScreenModel")

public:
    enum Role { CommandRole = Qt::UserRole + 1, TitleRole, BindingLabelRole };

    using KeyedListModel::KeyedListModel;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const ShortcutRowData& row) const override;
};
