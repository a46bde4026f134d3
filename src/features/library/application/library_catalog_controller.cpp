/*
 * Combines the template and rename libraries into one catalog state. It loads nothing itself: a
 * change in either library rebuilds the whole catalog from both, and refresh only passes the
 * request on.
 */
#include "features/library/application/library_catalog_controller.h"

#include "features/rename/application/rename_library_controller.h"
#include "features/templates/application/template_library_controller.h"
#include "utils/error_messages.h"

Q_LOGGING_CATEGORY(lcLibrary, "quillmar.library")

namespace {

LibraryCatalogState catalogOf(const TemplateLibraryState& templates, const RenameLibraryState& conventions)
{
    LibraryCatalogState catalog;
    catalog.isLoading = templates.isLoading || conventions.isLoading;
    catalog.templates = templates.items;
    catalog.conventions = conventions.items;
    // The templates' failure comes first; if both libraries failed, only that one is reported. The
    // items are kept either way.
    if (const auto& failure = templates.loadFailure ? templates.loadFailure : conventions.loadFailure)
        catalog.errorMessage = errorMessage({.code = ErrorCode::libraryNotPreloaded, .arguments = {*failure}});
    return catalog;
}

} // namespace

// The first state is built from the parameters because the base class is initialised before the
// members templates_ and conventions_ exist.
LibraryCatalogController::LibraryCatalogController(TemplateLibraryController& templates,
                                                   RenameLibraryController& conventions, QObject* parent)
    : StateHolder(catalogOf(templates.state(), conventions.state()), parent), templates_(templates),
      conventions_(conventions)
{
    connect(&templates_, &StateNotifier::stateChanged, this, &LibraryCatalogController::follow);
    connect(&conventions_, &StateNotifier::stateChanged, this, &LibraryCatalogController::follow);
}

void LibraryCatalogController::follow()
{
    setState(catalogOf(templates_.state(), conventions_.state()));
}

QCoro::Task<void> LibraryCatalogController::refresh()
{
    // One after the other: if the first refresh throws, the second does not start.
    co_await templates_.refresh();
    co_await conventions_.refresh();
}
