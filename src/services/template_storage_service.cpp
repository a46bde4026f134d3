/*
 * Gives the generic WorkflowItemStorage its template names: the methods forward to the base, which
 * does the loading, saving and removing under metadata_templates.
 */
#include "services/template_storage_service.h"

TemplateStorageService::TemplateStorageService(std::shared_ptr<Directories> directories)
    : WorkflowItemStorage(std::move(directories), QStringLiteral("metadata_templates"))
{
}

QCoro::Task<QList<MetadataTemplate>> TemplateStorageService::loadAllTemplates()
{
    // Not a coroutine itself; the base's task is handed on to the caller.
    return loadAll();
}

QCoro::Task<void> TemplateStorageService::saveTemplate(MetadataTemplate metadataTemplate, QString folderPath,
                                                       std::optional<QString> originalId)
{
    return save(metadataTemplate, std::move(folderPath), std::move(originalId));
}

QCoro::Task<void> TemplateStorageService::deleteTemplate(QString folderPath, QString id)
{
    return remove(std::move(folderPath), std::move(id));
}
