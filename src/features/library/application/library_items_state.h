#pragma once

#include "models/template_folder_node.h"
#include "models/workflow_item_order.h"

#include <QList>
#include <QString>

#include <optional>

// One list of the library screen (templates or rename rules): the last successful load, the
// search text and the message of the last failed load.
template <typename Record> struct LibraryItemsState {
    bool isLoading = true;
    std::optional<TemplateFolderNode> folderTree{};
    QList<Record> items{};
    QString searchQuery{};
    std::optional<QString> errorMessage{};
    // What the last failed load said, without the list's own prefix (for the catalogue's message).
    std::optional<QString> loadFailure{};

    struct Changes {
        std::optional<bool> isLoading{};
        std::optional<TemplateFolderNode> folderTree{};
        std::optional<QList<Record>> items{};
        std::optional<QString> searchQuery{};
        std::optional<QString> errorMessage{};
        std::optional<QString> loadFailure{};
        // Empties errorMessage and loadFailure, whatever the fields above say.
        bool clearError = false;
    };

    LibraryItemsState copyWith(Changes changes) const
    {
        LibraryItemsState next = *this;
        if (changes.isLoading)
            next.isLoading = *changes.isLoading;
        if (changes.folderTree)
            next.folderTree = std::move(changes.folderTree);
        if (changes.items)
            next.items = std::move(*changes.items);
        if (changes.searchQuery)
            next.searchQuery = std::move(*changes.searchQuery);
        if (changes.clearError) {
            next.errorMessage.reset();
            next.loadFailure.reset();
        } else {
            if (changes.errorMessage)
                next.errorMessage = std::move(changes.errorMessage);
            if (changes.loadFailure)
                next.loadFailure = std::move(changes.loadFailure);
        }
        return next;
    }

    // The items the screen shows: favourites first, then by name; only names containing the
    // trimmed search text (case ignored) when there is one.
    QList<Record> filteredItems() const { return filteredWorkflowItems(items, searchQuery); }
};
