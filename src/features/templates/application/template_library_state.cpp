/*
 * Makes changed copies of the template library's state and picks out the templates that match the
 * search text.
 */
#include "features/templates/application/template_library_state.h"

#include "models/workflow_item_order.h"

TemplateLibraryState TemplateLibraryState::copyWith(Changes changes) const
{
    TemplateLibraryState next = *this;
    if (changes.isLoading)
        next.isLoading = *changes.isLoading;
    if (changes.folderTree)
        next.folderTree = std::move(changes.folderTree);
    if (changes.templates)
        next.templates = std::move(*changes.templates);
    // Tests whether a query was given, not whether it has text, so an empty one ends the search.
    if (changes.searchQuery)
        next.searchQuery = std::move(*changes.searchQuery);
    if (changes.clearError)
        next.errorMessage.reset();
    else if (changes.errorMessage)
        next.errorMessage = std::move(changes.errorMessage);
    return next;
}

QList<MetadataTemplate> TemplateLibraryState::filteredTemplates() const
{
    // Worked out anew on each call from the full list, which stays whole, so the result follows
    // both the templates and the query.
    return filteredWorkflowItems(templates, searchQuery);
}
