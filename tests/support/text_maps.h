#pragma once

#include "utils/ordered_map.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace testing_support {

// A text map's entries in its own order, for comparisons that must see the order.
using TextEntries = QList<QPair<QString, QString>>;

inline TextEntries entriesOf(const TextMap& map)
{
    TextEntries entries;
    for (const auto& [key, value] : map)
        entries.append({key, value});
    return entries;
}

inline QStringList keysOf(const TextMap& map)
{
    QStringList keys;
    for (const auto& [key, value] : map)
        keys << key;
    return keys;
}

} // namespace testing_support
