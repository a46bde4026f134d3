#pragma once

#include "features/library/application/library_controller.h"
#include "models/rename_convention.h"
#include "services/rename_convention_storage_service.h"

using RenameLibraryState = LibraryItemsState<RenameConvention>;

// Keeps the rename rules in memory for the library screen and the catalogue.
class RenameLibraryController : public LibraryController<RenameConvention> {
public:
    explicit RenameLibraryController(RenameConventionStorageService& storage, QObject* parent = nullptr)
        : LibraryController(storage, ErrorCode::conventionsNotLoaded, parent)
    {
    }
};
