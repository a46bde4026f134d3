#pragma once

#include "features/templates/application/template_library_state.h"
#include "services/template_storage_service.h"
#include "state/state_holder.h"

#include <QCoro/QCoroTask>

// Keeps the template library in memory for the library screen. Starts loading when created.
class TemplateLibraryController : public StateHolder<TemplateLibraryState> {
public:
    explicit TemplateLibraryController(TemplateStorageService& storage, QObject* parent = nullptr);

    // Reloads the folder tree and the list. A failure becomes errorMessage ("Failed to load
    // templates: ...") and keeps the previous lists; it is never thrown.
    QCoro::Task<void> refresh();
    // Stores the template in its own folder, then reloads. Storage failures are thrown and
    // the reload does not run.
    QCoro::Task<void> saveTemplate(MetadataTemplate metadataTemplate,
                                   std::optional<QString> originalId = std::nullopt);
    QCoro::Task<void> deleteTemplate(MetadataTemplate metadataTemplate);
    // Sets the search text as typed; nothing is reloaded.
    void setSearchQuery(const QString& query);

private:
    TemplateStorageService& storage_;
};
