#pragma once

#include "features/library/application/library_catalog_state.h"
#include "state/state_holder.h"

#include <QCoro/QCoroTask>

class RenameLibraryController;
class TemplateLibraryController;

// The combined catalogue of templates and rename rules: follows the two library holders, so
// every change made through them (a save, a delete, a reload) shows here at once.
class LibraryCatalogController : public StateHolder<LibraryCatalogState> {
public:
    LibraryCatalogController(TemplateLibraryController& templates, RenameLibraryController& conventions,
                             QObject* parent = nullptr);

    // Reloads both lists from disk (for changes made outside the program). A failure becomes
    // errorMessage ("Failed to preload data: ...") and keeps the previous lists; it is never
    // thrown.
    QCoro::Task<void> refresh();

private:
    void follow();

    TemplateLibraryController& templates_;
    RenameLibraryController& conventions_;
};
