/*
 * Builds the next catalogue state from a copy of the current one, overwriting just the fields a
 * change carries.
 */
#include "features/library/application/library_catalog_state.h"

LibraryCatalogState LibraryCatalogState::copyWith(Changes changes) const
{
    LibraryCatalogState next = *this;
    if (changes.isLoading)
        next.isLoading = *changes.isLoading;
    // An empty list counts as a change and replaces the old one; a missing optional keeps it.
    if (changes.templates)
        next.templates = std::move(*changes.templates);
    if (changes.conventions)
        next.conventions = std::move(*changes.conventions);
    if (changes.clearError)
        next.errorMessage.reset();
    else if (changes.errorMessage)
        next.errorMessage = std::move(changes.errorMessage);
    return next;
}
