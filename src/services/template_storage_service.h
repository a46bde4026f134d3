#pragma once

#include "models/metadata_template.h"
#include "services/workflow_item_storage.h"

// Metadata templates, one JSON file each below <documents>/metadata_templates.
class TemplateStorageService : public WorkflowItemStorage<MetadataTemplate> {
public:
    explicit TemplateStorageService(std::shared_ptr<Directories> directories);

    QCoro::Task<QList<MetadataTemplate>> loadAllTemplates();
    // Stores the template under its sanitized name in folderPath ("" is "Default"); originalId
    // is the id it was last stored under, so a renamed item leaves no old file behind.
    QCoro::Task<void> saveTemplate(MetadataTemplate metadataTemplate, QString folderPath,
                                   std::optional<QString> originalId = std::nullopt);
    QCoro::Task<void> deleteTemplate(QString folderPath, QString id);
};
