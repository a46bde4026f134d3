/*
 * Loads the folder tree and the templates from storage and publishes them as the library's state.
 * Saving and deleting change storage first and then run refresh(), so the list shown comes from
 * what storage returns and is not patched in memory. The first load starts in the constructor.
 */
#include "features/templates/application/template_library_controller.h"

#include "utils/errors.h"

#include <QPointer>

TemplateLibraryController::TemplateLibraryController(TemplateStorageService& storage, QObject* parent)
    : StateHolder(TemplateLibraryState{}, parent), storage_(storage)
{
    refresh(); // runs on by itself; its result arrives as a new state
}

QCoro::Task<void> TemplateLibraryController::refresh()
{
    // The controller may be destroyed while a load is awaited; the pointer then turns null and the
    // coroutine ends without touching the state.
    QPointer<StateNotifier> alive(this);
    setState(state().copyWith({.isLoading = true, .clearError = true}));
    QString failure;
    try {
        auto tree = co_await storage_.loadFolderTree();
        if (!alive)
            co_return;
        auto templates = co_await storage_.loadAllTemplates();
        if (!alive)
            co_return;
        // Tree and templates are published together, so readers do not see a new tree beside old
        // templates.
        setState(state().copyWith(
            {.isLoading = false, .folderTree = std::move(tree), .templates = std::move(templates)}));
        co_return;
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    // Only the flag and the message change, so templates loaded earlier stay in the list after a
    // failure.
    if (alive)
        setState(state().copyWith(
            {.isLoading = false, .errorMessage = QStringLiteral("Failed to load templates: ") + failure}));
}

QCoro::Task<void> TemplateLibraryController::saveTemplate(MetadataTemplate metadataTemplate,
                                                          std::optional<QString> originalId)
{
    // Copied beforehand because the next call moves the record, and the order in which arguments
    // are evaluated is not fixed.
    const QString folderPath = metadataTemplate.folderPath;
    auto save = storage_.saveTemplate(std::move(metadataTemplate), folderPath, std::move(originalId));
    co_await save;
    // Not reached when storage throws: the exception goes to whoever awaits this task, and the
    // list stays as it was.
    co_await refresh();
}

QCoro::Task<void> TemplateLibraryController::deleteTemplate(MetadataTemplate metadataTemplate)
{
    auto remove = storage_.deleteTemplate(metadataTemplate.folderPath, metadataTemplate.id);
    co_await remove;
    co_await refresh();
}

void TemplateLibraryController::setSearchQuery(const QString& query)
{
    setState(state().copyWith({.searchQuery = query}));
}
