#pragma once

#include "ui/keyed_list_model.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

// One row of a list of labelled entries (fields, previews, groups, warnings): what it shows is
// decided by the presentation model that fills it.
struct TextRow {
    QString key;           // identity within the list
    QString title;
    QString detail;        // subtitle, value or second line
    bool on = false;       // switched on, expanded, ...
    int section = 0;       // the group the row belongs to
    QStringList parts{};   // pieces shown one by one (keywords)
    int choice = 0;        // the option chosen among several (a field's write mode)
    QString note{};        // a line under the entry (a count, a problem)
    bool operator==(const TextRow&) const = default;
};

// A list of TextRows for QML.
// Roles:
//   key     (string) the row's identity
//   title   (string)
//   detail  (string)
//   on      (bool)
//   section (int)
//   parts   (list of string)
//   choice  (int)
//   note    (string)
class TextRowListModel : public KeyedListModel<TextRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by a screen's model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { KeyRole = Qt::UserRole + 1, TitleRole, DetailRole, OnRole, SectionRole, PartsRole, ChoiceRole, NoteRole };

    explicit TextRowListModel(QObject* parent = nullptr);

    int count() const { return rowCount(); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

protected:
    QString keyOf(const TextRow& row) const override { return row.key; }
};
