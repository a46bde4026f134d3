#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QString>

// A list model whose rows carry an identity (a path, an id). applyRows turns each new list into
// the inserts, removes and changes that lead from the old one to it, so views keep their
// delegates and their scroll position. A row that took the place of a row that left (a renamed
// photo) becomes a change in place. Row must be comparable with ==.
template <typename Row>
class KeyedListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(rows_.size());
    }
    const QList<Row>& rows() const { return rows_; }

    void applyRows(const QList<Row>& next)
    {
        QHash<QString, int> oldKeys;  // key -> occurrences, to tell "left" from "moved"
        QHash<QString, int> newKeys;
        for (const Row& row : rows_)
            ++oldKeys[keyOf(row)];
        for (const Row& row : next)
            ++newKeys[keyOf(row)];

        int at = 0;  // current row in rows_, which changes as we go
        int from = 0;
        while (at < rows_.size() && from < next.size()) {
            const QString oldKey = keyOf(rows_[at]);
            const QString newKey = keyOf(next[from]);
            const bool oldLeaves = !newKeys.contains(oldKey);
            const bool newArrives = !oldKeys.contains(newKey);
            if (oldKey == newKey || (oldLeaves && newArrives)) {
                replaceAt(at, next[from]);
                ++at;
                ++from;
            } else if (oldLeaves) {
                removeAt(at);
            } else if (newArrives) {
                insertAt(at, next[from]);
                ++at;
                ++from;
            } else {
                break;  // the order changed: not something this program does; reset below
            }
        }
        if (from == next.size() && at < rows_.size()) {
            beginRemoveRows({}, at, int(rows_.size()) - 1);
            rows_.erase(rows_.begin() + at, rows_.end());
            endRemoveRows();
        }
        if (at == rows_.size() && from < next.size()) {
            beginInsertRows({}, at, int(next.size()) - 1);
            rows_.append(next.mid(from));
            endInsertRows();
        }
        if (rows_ != next) {
            beginResetModel();
            rows_ = next;
            endResetModel();
        }
    }

protected:
    // One row changed in place: reported as a change of that row alone (nothing when equal).
    void replaceRow(int at, const Row& row) { replaceAt(at, row); }

    virtual QString keyOf(const Row& row) const = 0;
    // The roles that differ between two versions of a row (empty: all roles).
    virtual QList<int> changedRoles(const Row& before, const Row& after) const
    {
        Q_UNUSED(before);
        Q_UNUSED(after);
        return {};
    }

private:
    void replaceAt(int at, const Row& row)
    {
        if (rows_[at] == row)
            return;
        const QList<int> roles = changedRoles(rows_[at], row);
        rows_[at] = row;
        emit dataChanged(index(at), index(at), roles);
    }
    void removeAt(int at)
    {
        beginRemoveRows({}, at, at);
        rows_.removeAt(at);
        endRemoveRows();
    }
    void insertAt(int at, const Row& row)
    {
        beginInsertRows({}, at, at);
        rows_.insert(at, row);
        endInsertRows();
    }

    QList<Row> rows_;
};
