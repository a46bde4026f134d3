#pragma once

#include "utils/ordered_map.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// A named set of metadata field values to write into photos. Immutable value: changes build
// copies through copyWith. Items are identified by id.
struct MetadataTemplate {
    // Base name of the stored file (without ".json"), or the editor's trimmed name for an item
    // not stored yet.
    QString id{};
    QString name{};
    bool isFavorite = false;
    // Folder relative to the template root, levels joined by the native separator; "" is the root.
    QString folderPath{};
    // Field key ("XMP.Title") to value, in the order read or added.
    TextMap fields{};

    struct Changes {
        std::optional<QString> id{};
        std::optional<QString> name{};
        std::optional<bool> isFavorite{};
        std::optional<QString> folderPath{};
    };
    // The fields map always comes over unchanged.
    MetadataTemplate copyWith(const Changes& changes) const;

    // Builds a template from a decoded JSON object. "name" and "fields" are required; "id"
    // defaults to the name, "isFavorite" to false, "folderPath" to "". A value of the wrong kind
    // (or a field value that is not text) raises a JsonTypeError.
    static MetadataTemplate fromJson(const nlohmann::ordered_json& json);
    // Exactly "name", "isFavorite", "fields", in this order: id and folderPath follow from the
    // stored file's name and place.
    nlohmann::ordered_json toJson() const;
};
