/*
 * Loads the rename rules from storage into one state and keeps that state in step with what is
 * stored. Saving and deleting change the storage first and then reload everything, so the list is
 * never patched in memory.
 */
#include "features/rename/application/rename_library_controller.h"

#include "utils/errors.h"

#include <QPointer>

RenameLibraryController::RenameLibraryController(RenameConventionStorageService& storage, QObject* parent)
    : StateHolder(RenameLibraryState{}, parent), storage_(storage)
{
    refresh(); // runs on by itself; its result arrives as a new state
}

QCoro::Task<void> RenameLibraryController::refresh()
{
    // The controller may be deleted during either load, so this is checked after each wait, before
    // the state is touched.
    QPointer<StateNotifier> alive(this);
    setState(state().copyWith({.isLoading = true, .clearError = true}));
    QString failure;
    try {
        auto tree = co_await storage_.loadFolderTree();
        if (!alive)
            co_return;
        auto conventions = co_await storage_.loadAllConventions();
        if (!alive)
            co_return;
        // Tree and rules are set together once both loads have succeeded, so the state never pairs
        // a new tree with old rules.
        setState(state().copyWith(
            {.isLoading = false, .folderTree = std::move(tree), .conventions = std::move(conventions)}));
        co_return;
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    // Reached only after a failed load. The rules of the last good load stay in the state beside
    // the message.
    if (alive)
        setState(state().copyWith(
            {.isLoading = false, .errorMessage = QStringLiteral("Failed to load conventions: ") + failure}));
}

QCoro::Task<void> RenameLibraryController::saveConvention(RenameConvention convention,
                                                          std::optional<QString> originalId)
{
    // Copied first, because the same call below moves the convention away.
    const QString folderPath = convention.folderPath;
    auto save = storage_.saveConvention(std::move(convention), folderPath, std::move(originalId));
    // A failed save throws here, so the reload is skipped and the caller gets the error.
    co_await save;
    co_await refresh();
}

QCoro::Task<void> RenameLibraryController::deleteConvention(RenameConvention convention)
{
    auto remove = storage_.deleteConvention(convention.folderPath, convention.id);
    co_await remove;
    co_await refresh();
}

void RenameLibraryController::setSearchQuery(const QString& query)
{
    setState(state().copyWith({.searchQuery = query}));
}
