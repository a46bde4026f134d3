#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QString>

#include <utility>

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
        oldKeys.reserve(rows_.size());
        newKeys.reserve(next.size());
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
    // Rows changed in place, given by increasing index: adjacent rows that differ are reported as
    // one change, so that selecting thousands of photos is one signal rather than thousands.
    void replaceRows(const QList<std::pair<int, Row>>& changes)
    {
        int first = -1;
        int last = -1;
        QList<int> roles;
        bool everyRole = false;
        const auto report = [&] {
            if (first >= 0)
                emit dataChanged(index(first), index(last), everyRole ? QList<int>{} : roles);
            first = -1;
            roles.clear();
            everyRole = false;
        };
        for (const auto& [at, row] : changes) {
            if (rows_[at] == row)
                continue;
            if (first >= 0 && at != last + 1)
                report();
            const QList<int> changed = changedRoles(rows_[at], row);
            everyRole = everyRole || changed.isEmpty();
            for (int role : changed) {
                if (!roles.contains(role))
                    roles << role;
            }
            rows_[at] = row;
            if (first < 0)
                first = at;
            last = at;
        }
        report();
    }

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
