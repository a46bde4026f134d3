#pragma once

#include <QHash>
#include <QString>

#include <tsl/ordered_map.h>

// Insertion-ordered map used for every map whose order is visible (metadata, summaries,
// template fields). Assigning to an existing key keeps its place.
template <typename Key, typename Value>
using OrderedMap = tsl::ordered_map<Key, Value>;

// Full metadata, summaries and template fields: text to text, in insertion order.
using TextMap = OrderedMap<QString, QString>;
