#pragma once

#include "models/rename_convention.h"
#include "services/workflow_item_storage.h"

// Rename rules, one JSON file each below <documents>/rename_conventions.
class RenameConventionStorageService : public WorkflowItemStorage<RenameConvention> {
public:
    explicit RenameConventionStorageService(std::shared_ptr<Directories> directories);

    QCoro::Task<QList<RenameConvention>> loadAllConventions();
    // Stores the rule under its sanitized name in folderPath ("" is "Default"); originalId is
    // the id it was last stored under, so a renamed item leaves no old file behind.
    QCoro::Task<void> saveConvention(RenameConvention convention, QString folderPath,
                                     std::optional<QString> originalId = std::nullopt);
    QCoro::Task<void> deleteConvention(QString folderPath, QString id);
};
