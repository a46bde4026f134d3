#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// A named file-name pattern (shown to the user as a "rename rule"). Immutable value: changes
// build copies through copyWith. Items are identified by id.
struct RenameConvention {
    // The pattern a rule gets when its stored form has none.
    static QString defaultPattern();

    QString id{};
    QString name{};
    QString pattern{};
    bool isFavorite = false;
    // Folder relative to the rename-rule root, levels joined by the native separator.
    QString folderPath{};

    struct Changes {
        std::optional<QString> id{};
        std::optional<QString> name{};
        std::optional<bool> isFavorite{};
        std::optional<QString> folderPath{};
    };
    // The pattern always comes over unchanged.
    RenameConvention copyWith(const Changes& changes) const;

    // Builds a rule from a decoded JSON object. "name" is required; "id" defaults to the name,
    // "pattern" to defaultPattern(), "isFavorite" to false, "folderPath" to "". A value of the
    // wrong kind raises a JsonTypeError.
    static RenameConvention fromJson(const nlohmann::ordered_json& json);
    // Exactly "name", "isFavorite", "pattern", in this order.
    nlohmann::ordered_json toJson() const;
};
