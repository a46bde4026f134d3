#pragma once

#include "services/library_files.h"
#include "services/library_storage.h"
#include "utils/background_task.h"

#include <QDir>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <exception>
#include <vector>

// The storage of one kind of library record (MetadataTemplate or RenameConvention). The record
// type brings fromJson, toJson and copyWith; everything else is shared.
template <typename Record>
class WorkflowItemStorage : public LibraryStorage {
protected:
    using LibraryStorage::LibraryStorage;

    // Every readable item below the root, favourites first, then by name (case ignored).
    // Files that cannot be read or parsed are skipped without a message.
    QCoro::Task<QList<Record>> loadAll()
    {
        const QString root = ensureRoot();
        auto future = startInBackground([root] { return scanItems(root); });
        auto outcome = co_await future;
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

public:
    // Reads and sorts the items below root; runs away from the UI thread.
    static QList<Record> scanItems(const QString& root)
    {
        const QDir base(root);
        const QStringList files = library_files::listItemFiles(root);
        std::vector<Record> records;
        records.reserve(static_cast<std::size_t>(files.size()));
        for (const QString& path : files) {
            if (auto record = readItem(base, path))
                records.push_back(std::move(*record));
        }
        return sorted(std::move(records));
    }

private:
    static std::optional<Record> readItem(const QDir& base, const QString& path)
    {
        try {
            const auto json = library_files::parseJsonObject(library_files::readWholeFile(path));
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

    static QList<Record> sorted(std::vector<Record> records)
    {
        struct Keyed {
            bool isFavorite;
            QString key;
            std::size_t index;
        };
        std::vector<Keyed> order;
        order.reserve(records.size());
        for (std::size_t i = 0; i < records.size(); ++i)
            order.push_back({records[i].isFavorite, records[i].name.toLower(), i});
        std::stable_sort(order.begin(), order.end(), [](const Keyed& a, const Keyed& b) {
            if (a.isFavorite != b.isFavorite)
                return a.isFavorite;
            return QString::compare(a.key, b.key, Qt::CaseSensitive) < 0;
        });
        QList<Record> result;
        result.reserve(static_cast<qsizetype>(records.size()));
        for (const Keyed& entry : order)
            result.push_back(std::move(records[entry.index]));
        return result;
    }
};
