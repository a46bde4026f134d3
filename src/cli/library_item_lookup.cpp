#include "cli/library_item_lookup.h"

#include "cli/console.h"
#include "services/library_files.h"
#include "services/rename_convention_storage_service.h"
#include "services/template_storage_service.h"
#include "utils/errors.h"

#include <QFileInfo>

namespace {

template <typename Record>
std::optional<Record> matchInLibrary(const QList<Record>& items, const QString& argument)
{
    const QString wanted = argument.trimmed();
    for (const Record& item : items)
        if (item.id == wanted)
            return item;
    for (const Record& item : items)
        if (item.name.trimmed() == wanted)
            return item;
    for (const Record& item : items)
        if (item.name.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return item;
    return std::nullopt;
}

template <typename Record> QString libraryContents(const QList<Record>& items, const QString& kindPlural)
{
    if (items.isEmpty())
        return QStringLiteral("The library holds no %1.").arg(kindPlural);
    QStringList names;
    for (const Record& item : items)
        names << QLatin1Char('"') + item.name + QLatin1Char('"');
    return QStringLiteral("The library holds the %1 %2.").arg(kindPlural, names.join(QStringLiteral(", ")));
}

// Reads one item file; the record's own parser decides what it needs.
template <typename Record> Record readItemFile(const QString& path, const QString& kind)
{
    std::optional<QString> failure;
    try {
        const auto json = library_files::parseJsonObject(library_files::readWholeFile(path));
        if (!json)
            throw CommandFailed(
                QStringLiteral("Cannot read %1 file %2: it does not hold a JSON object in UTF-8")
                    .arg(kind, path));
        return Record::fromJson(*json);
    } catch (const CommandFailed&) {
        throw;
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    throw CommandFailed(QStringLiteral("Cannot read %1 file %2: %3").arg(kind, path, *failure));
}

template <typename Record, typename LoadAll>
QCoro::Task<Record> findItem(LoadAll loadAll, QString nameOrFile, QString kind, QString kindPlural,
                             QString loadFailurePrefix)
{
    if (QFileInfo(nameOrFile).isFile())
        co_return readItemFile<Record>(QFileInfo(nameOrFile).absoluteFilePath(), kind);

    QList<Record> items;
    std::optional<QString> failure;
    try {
        items = co_await loadAll();
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (failure)
        throw CommandFailed(loadFailurePrefix + *failure);
    if (auto found = matchInLibrary(items, nameOrFile))
        co_return *found;
    throw CommandFailed(QStringLiteral("Unknown %1 \"%2\": no %1 in the library has this name and no file "
                                       "has this path. %3")
                            .arg(kind, nameOrFile, libraryContents(items, kindPlural)));
}

} // namespace

// (Arguments bound to names before each co_await: g++ 12 destroys temporaries inside a co_await
// expression twice.)
QCoro::Task<MetadataTemplate> findTemplate(TemplateStorageService& storage, QString nameOrFile)
{
    const auto loadAll = [&storage] { return storage.loadAllTemplates(); };
    const QString kind = QStringLiteral("template");
    const QString kindPlural = QStringLiteral("templates");
    const QString loadFailurePrefix = QStringLiteral("Failed to load templates: ");
    co_return co_await findItem<MetadataTemplate>(loadAll, nameOrFile, kind, kindPlural, loadFailurePrefix);
}

QCoro::Task<RenameConvention> findConvention(RenameConventionStorageService& storage, QString nameOrFile)
{
    const auto loadAll = [&storage] { return storage.loadAllConventions(); };
    const QString kind = QStringLiteral("rename rule");
    const QString kindPlural = QStringLiteral("rename rules");
    const QString loadFailurePrefix = QStringLiteral("Failed to load conventions: ");
    co_return co_await findItem<RenameConvention>(loadAll, nameOrFile, kind, kindPlural, loadFailurePrefix);
}

QCoro::Task<std::optional<RenameConvention>> conventionWithId(RenameConventionStorageService& storage,
                                                              QString id)
{
    const QList<RenameConvention> items = co_await storage.loadAllConventions();
    for (const RenameConvention& item : items)
        if (item.id == id)
            co_return item;
    co_return std::nullopt;
}
