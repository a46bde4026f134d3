#pragma once

#include "models/workflow_item_order.h"
#include "services/library_files.h"
#include "utils/json_parse.h"
#include "services/library_storage.h"
#include "utils/background_task.h"

#include <QDir>
#include <QFileInfo>
#include <QList>

#include <exception>

// The storage of one kind of library record (MetadataTemplate or RenameConvention). The record
// type brings fromJson, toJson and copyWith; everything else is shared.
template <typename Record> class WorkflowItemStorage : public LibraryStorage {
public:

    // Every readable item below the root, favourites first, then by name (case ignored).
    // Files that cannot be read or parsed are skipped without a message.
    QCoro::Task<QList<Record>> loadAll()
    {
        const QString root = ensureRoot();
        auto job = startInBackground([root] { return scanItems(root); });
        auto outcome = co_await job;
        co_return outcome.take();
    }

    QCoro::Task<void> save(const Record& record, QString folderPath, std::optional<QString> originalId)
    {
        return writeItem(record.toJson(), record.name, std::move(folderPath), std::move(originalId));
    }

    QCoro::Task<void> remove(QString folderPath, QString id)
    {
        return removeItem(std::move(folderPath), std::move(id));
    }

    // Reads and sorts the items below root; runs away from the UI thread.
    static QList<Record> scanItems(const QString& root)
    {
        const QDir base(root);
        const QStringList files = library_files::listItemFiles(root);
        QList<Record> records;
        records.reserve(files.size());
        for (const QString& path : files) {
            if (auto record = readItem(base, path))
                records.push_back(std::move(*record));
        }
        return sortedWorkflowItems(std::move(records));
    }

protected:
    using LibraryStorage::LibraryStorage;

private:
    static std::optional<Record> readItem(const QDir& base, const QString& path)
    {
        try {
            // A file longer than any item is read only far enough to be refused.
            const auto json = library_files::parseJsonObject(
                library_files::readFileUpTo(path, documentJsonLimits.maxBytes + 1));
            if (!json)
                return std::nullopt;
            const QFileInfo info(path);
            QString folder = base.relativeFilePath(info.path());
            folder = folder == QLatin1String(".") ? QString() : QDir::toNativeSeparators(folder);
            // The file's name and place decide id and folder, whatever the file itself says.
            return Record::fromJson(*json).copyWith({.id = info.completeBaseName(), .folderPath = folder});
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
};
