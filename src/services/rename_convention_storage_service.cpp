/*
 * Gives rename rules load, save and delete calls that pass straight to the generic
 * WorkflowItemStorage base. None of them is a coroutine itself: each returns the base's task for
 * the caller to await, and adds no check or error handling of its own.
 */
#include "services/rename_convention_storage_service.h"

RenameConventionStorageService::RenameConventionStorageService(std::shared_ptr<Directories> directories)
    : WorkflowItemStorage(std::move(directories), QStringLiteral("rename_conventions"))
{
}

QCoro::Task<QList<RenameConvention>> RenameConventionStorageService::loadAllConventions()
{
    return loadAll();
}

QCoro::Task<void> RenameConventionStorageService::saveConvention(RenameConvention convention,
                                                                 QString folderPath,
                                                                 std::optional<QString> originalId)
{
    return save(convention, std::move(folderPath), std::move(originalId));
}

QCoro::Task<void> RenameConventionStorageService::deleteConvention(QString folderPath, QString id)
{
    return remove(std::move(folderPath), std::move(id));
}
