#pragma once

#include "features/library/application/library_controller.h"
#include "models/metadata_template.h"
#include "services/template_storage_service.h"

using TemplateLibraryState = LibraryItemsState<MetadataTemplate>;

// Keeps the metadata templates in memory for the library screen and the catalogue.
class TemplateLibraryController : public LibraryController<MetadataTemplate> {
public:
    explicit TemplateLibraryController(TemplateStorageService& storage, QObject* parent = nullptr)
        : LibraryController(storage, ErrorCode::templatesNotLoaded, parent)
    {
    }
};
