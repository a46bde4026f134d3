#pragma once

#include <QList>
#include <QString>

#include <algorithm>
#include <vector>

// The order of every list of templates and rename rules: favourites first, then by name
// lower-cased, compared by UTF-16 code unit. Works for any record with name and isFavorite.
template <typename Record> QList<Record> sortedWorkflowItems(QList<Record> records)
{
    struct Keyed {
        bool isFavorite;
        QString key;
        qsizetype index;
    };
    // Lower-case each name once rather than in every comparison.
    std::vector<Keyed> order;
    order.reserve(static_cast<std::size_t>(records.size()));
    for (qsizetype i = 0; i < records.size(); ++i)
        order.push_back({records[i].isFavorite, records[i].name.toLower(), i});
    std::stable_sort(order.begin(), order.end(), [](const Keyed& a, const Keyed& b) {
        if (a.isFavorite != b.isFavorite)
            return a.isFavorite;
        return QString::compare(a.key, b.key, Qt::CaseSensitive) < 0;
    });
    QList<Record> result;
    result.reserve(records.size());
    for (const Keyed& entry : order)
        result.push_back(std::move(records[entry.index]));
    return result;
}

// The records whose name, lower-cased, contains the query trimmed and lower-cased, in the order
// above; every record when the query is blank. Only the name is searched.
template <typename Record>
QList<Record> filteredWorkflowItems(const QList<Record>& records, const QString& searchQuery)
{
    QList<Record> sorted = sortedWorkflowItems(records);
    const QString query = searchQuery.trimmed().toLower();
    if (query.isEmpty())
        return sorted;
    QList<Record> matches;
    for (auto& record : sorted) {
        if (record.name.toLower().contains(query))
            matches.push_back(std::move(record));
    }
    return matches;
}
