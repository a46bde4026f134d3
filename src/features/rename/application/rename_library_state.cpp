/*
 * Makes changed copies of the rename rule list's state and derives the filtered list from it.
 */
#include "features/rename/application/rename_library_state.h"

#include "models/workflow_item_order.h"

RenameLibraryState RenameLibraryState::copyWith(Changes changes) const
{
    RenameLibraryState next = *this;
    // Tests whether a value was given, not the value itself, so false is applied too.
    if (changes.isLoading)
        next.isLoading = *changes.isLoading;
    // A tree can be replaced this way but not removed, since an empty optional means no change.
    if (changes.folderTree)
        next.folderTree = std::move(changes.folderTree);
    if (changes.conventions)
        next.conventions = std::move(*changes.conventions);
    if (changes.searchQuery)
        next.searchQuery = std::move(*changes.searchQuery);
    if (changes.clearError)
        next.errorMessage.reset();
    else if (changes.errorMessage)
        next.errorMessage = std::move(changes.errorMessage);
    return next;
}

QList<RenameConvention> RenameLibraryState::filteredConventions() const
{
    return filteredWorkflowItems(conventions, searchQuery);
}
