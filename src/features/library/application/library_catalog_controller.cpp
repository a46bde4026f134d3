#include "features/library/application/library_catalog_controller.h"

#include "utils/errors.h"

#include <QPointer>

LibraryCatalogController::LibraryCatalogController(TemplateStorageService& templateStorage,
                                                   RenameConventionStorageService& conventionStorage,
                                                   QObject* parent)
    : StateHolder(LibraryCatalogState{}, parent), templateStorage_(templateStorage),
      conventionStorage_(conventionStorage)
{
    refresh(); // runs on by itself; its result arrives as a new state
}

QCoro::Task<void> LibraryCatalogController::refresh()
{
    QPointer<StateNotifier> alive(this);
    setState(state().copyWith({.isLoading = true, .clearError = true}));
    QString failure;
    try {
        auto templates = co_await templateStorage_.loadAllTemplates();
        if (!alive)
            co_return;
        auto conventions = co_await conventionStorage_.loadAllConventions();
        if (!alive)
            co_return;
        setState(state().copyWith(
            {.isLoading = false, .templates = std::move(templates), .conventions = std::move(conventions)}));
        co_return;
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (alive)
        setState(state().copyWith(
            {.isLoading = false, .errorMessage = QStringLiteral("Failed to preload data: ") + failure}));
}
