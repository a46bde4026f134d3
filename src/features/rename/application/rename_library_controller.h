#pragma once

#include "features/rename/application/rename_library_state.h"
#include "services/rename_convention_storage_service.h"
#include "state/state_holder.h"

#include <QCoro/QCoroTask>

// Keeps the rename-rule library in memory for the library screen. Starts loading when created.
class RenameLibraryController : public StateHolder<RenameLibraryState> {
public:
    explicit RenameLibraryController(RenameConventionStorageService& storage, QObject* parent = nullptr);

    // Reloads the folder tree and the list. A failure becomes errorMessage ("Failed to load
    // conventions: ...") and keeps the previous lists; it is never thrown.
    QCoro::Task<void> refresh();
    // Stores the rule in its own folder, then reloads. Storage failures are thrown and
    // the reload does not run.
    QCoro::Task<void> saveConvention(RenameConvention convention,
                                     std::optional<QString> originalId = std::nullopt);
    QCoro::Task<void> deleteConvention(RenameConvention convention);
    // Sets the search text as typed; nothing is reloaded.
    void setSearchQuery(const QString& query);

private:
    RenameConventionStorageService& storage_;
};
