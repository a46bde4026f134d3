#pragma once

#include "features/library/application/library_catalog_state.h"
#include "services/rename_convention_storage_service.h"
#include "services/template_storage_service.h"
#include "state/state_holder.h"

#include <QCoro/QCoroTask>

// The combined catalogue of templates and rename rules. Starts loading when created; callers
// refresh it after changing the library.
class LibraryCatalogController : public StateHolder<LibraryCatalogState> {
public:
    LibraryCatalogController(TemplateStorageService& templateStorage,
                             RenameConventionStorageService& conventionStorage, QObject* parent = nullptr);

    // Reloads both lists. A failure becomes errorMessage ("Failed to preload data: ...") and
    // keeps the previous lists; it is never thrown.
    QCoro::Task<void> refresh();

private:
    TemplateStorageService& templateStorage_;
    RenameConventionStorageService& conventionStorage_;
};
