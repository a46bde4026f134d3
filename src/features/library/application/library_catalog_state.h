#pragma once

#include "models/metadata_template.h"
#include "models/rename_convention.h"

#include <QList>
#include <QString>

#include <optional>

// All templates and all rename rules, for the main screen's selectors and the settings
// screen's default pickers.
struct LibraryCatalogState {
    bool isLoading = true;
    QList<MetadataTemplate> templates{};
    QList<RenameConvention> conventions{};
    std::optional<QString> errorMessage{};

    struct Changes {
        std::optional<bool> isLoading{};
        std::optional<QList<MetadataTemplate>> templates{};
        std::optional<QList<RenameConvention>> conventions{};
        std::optional<QString> errorMessage{};
        // Empties errorMessage, whatever errorMessage above says.
        bool clearError = false;
    };
    LibraryCatalogState copyWith(Changes changes) const;
};
