#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace testing_support {

// A library item file `<folder>/<id>.json`: its name, favourite flag and one more key (a
// template's "fields", a rule's "pattern").
void writeLibraryItem(const QString& folder, const QString& id, const QString& name, bool isFavorite,
                      const char* extraKey, const nlohmann::ordered_json& extraValue);

} // namespace testing_support
