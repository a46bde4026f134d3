#pragma once

#include "models/rename_convention.h"
#include "models/template_folder_node.h"

#include <QList>
#include <QString>

#include <optional>

// The rename-rule list of the library screen: the last successful load, the search text and the
// message of the last failed load.
struct RenameLibraryState {
    bool isLoading = true;
    std::optional<TemplateFolderNode> folderTree{};
    QList<RenameConvention> conventions{};
    QString searchQuery{};
    std::optional<QString> errorMessage{};

    struct Changes {
        std::optional<bool> isLoading{};
        std::optional<TemplateFolderNode> folderTree{};
        std::optional<QList<RenameConvention>> conventions{};
        std::optional<QString> searchQuery{};
        std::optional<QString> errorMessage{};
        // Empties errorMessage, whatever errorMessage above says.
        bool clearError = false;
    };
    RenameLibraryState copyWith(Changes changes) const;

    // The conventions the screen shows: favourites first, then by name; only names containing the
    // trimmed search text (case ignored) when there is one.
    QList<RenameConvention> filteredConventions() const;
};
