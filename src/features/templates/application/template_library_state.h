#pragma once

#include "models/metadata_template.h"
#include "models/template_folder_node.h"

#include <QList>
#include <QString>

#include <optional>

// The template list of the library screen: the last successful load, the search text and the
// message of the last failed load.
struct TemplateLibraryState {
    bool isLoading = true;
    std::optional<TemplateFolderNode> folderTree{};
    QList<MetadataTemplate> templates{};
    QString searchQuery{};
    std::optional<QString> errorMessage{};

    struct Changes {
        std::optional<bool> isLoading{};
        std::optional<TemplateFolderNode> folderTree{};
        std::optional<QList<MetadataTemplate>> templates{};
        std::optional<QString> searchQuery{};
        std::optional<QString> errorMessage{};
        // Empties errorMessage, whatever errorMessage above says.
        bool clearError = false;
    };
    TemplateLibraryState copyWith(Changes changes) const;

    // The templates the screen shows: favourites first, then by name; only names containing the
    // trimmed search text (case ignored) when there is one.
    QList<MetadataTemplate> filteredTemplates() const;
};
