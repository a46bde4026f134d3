/*
 * Writes a library item as indented JSON, with the keys in the order they are set: name,
 * isFavorite, then the extra one.
 */
#include "support/library_item_files.h"

#include "support/test_files.h"

namespace testing_support {

void writeLibraryItem(const QString& folder, const QString& id, const QString& name, bool isFavorite,
                      const char* extraKey, const nlohmann::ordered_json& extraValue)
{
    nlohmann::ordered_json json;
    json["name"] = name.toStdString();
    json["isFavorite"] = isFavorite;
    // An extraKey of "name" or "isFavorite" would overwrite the value set above.
    json[extraKey] = extraValue;
    writeFile(folder + "/" + id + ".json", QByteArray::fromStdString(json.dump(2)));
}

} // namespace testing_support
