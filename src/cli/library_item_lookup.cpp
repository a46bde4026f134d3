/*
 * Turns one command-line argument into a template or a rename rule. findTemplate and
 * findConvention each bind a loader for their storage service and pass it, with the texts for
 * their kind, to the shared findItem. An argument that is an existing file is parsed as a single
 * item and the library is not loaded; otherwise the whole list is loaded and searched. Failing to
 * read, load or find the item ends in CommandFailed. conventionWithId goes its own way: it
 * compares ids alone and answers a missing rule with an empty optional.
 */
#include "cli/library_item_lookup.h"

#include "cli/console.h"
#include "services/library_files.h"
#include "services/rename_convention_storage_service.h"
#include "services/template_storage_service.h"
#include "utils/error_messages.h"
#include "utils/errors.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The sentences that name the kind of item, each whole so that it translates as one.
struct KindTexts {
    const char* notJsonObject; // path
    const char* notReadable;   // path, reason
    const char* unknown;       // the name given, what the library holds
    const char* libraryEmpty;
    const char* libraryHolds; // the names
    // A code instead of a sentence: errorMessage makes the text from it, with the reason of the
    // failed load as its argument.
    ErrorCode loadFailure;
};

const KindTexts templateTexts{
    .notJsonObject = QT_TRANSLATE_NOOP(
        "CommandLine", "Cannot read template file %1: it does not hold a JSON object in UTF-8"),
    .notReadable = QT_TRANSLATE_NOOP("CommandLine", "Cannot read template file %1: %2"),
    .unknown = QT_TRANSLATE_NOOP("CommandLine",
                                 "Unknown template \"%1\": no template in the library has this name and no "
                                 "file has this path. %2"),
    .libraryEmpty = QT_TRANSLATE_NOOP("CommandLine", "The library holds no templates."),
    .libraryHolds = QT_TRANSLATE_NOOP("CommandLine", "The library holds the templates %1."),
    .loadFailure = ErrorCode::templatesNotLoaded,
};

const KindTexts ruleTexts{
    .notJsonObject = QT_TRANSLATE_NOOP(
        "CommandLine", "Cannot read rename rule file %1: it does not hold a JSON object in UTF-8"),
    .notReadable = QT_TRANSLATE_NOOP("CommandLine", "Cannot read rename rule file %1: %2"),
    .unknown = QT_TRANSLATE_NOOP("CommandLine",
                                 "Unknown rename rule \"%1\": no rename rule in the library has this name "
                                 "and no file has this path. %2"),
    .libraryEmpty = QT_TRANSLATE_NOOP("CommandLine", "The library holds no rename rules."),
    .libraryHolds = QT_TRANSLATE_NOOP("CommandLine", "The library holds the rename rules %1."),
    .loadFailure = ErrorCode::conventionsNotLoaded,
};

// The context has to be the one QT_TRANSLATE_NOOP marks the texts with above; with another, Qt
// finds no translation and gives back the English text.
QString translated(const char* text)
{
    return QCoreApplication::translate("CommandLine", text);
}

// Each pass covers the whole list before a looser one starts, so an exact match late in the list
// beats a looser one near its start: with "Travel" before "travel", the argument "travel" gives
// the second. Names are trimmed on both sides, ids are compared as stored.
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

template <typename Record> QString libraryContents(const QList<Record>& items, const KindTexts& texts)
{
    if (items.isEmpty())
        return translated(texts.libraryEmpty);
    QStringList names;
    for (const Record& item : items)
        names << QLatin1Char('"') + item.name + QLatin1Char('"');
    return translated(texts.libraryHolds).arg(names.join(QStringLiteral(", ")));
}

// Reads one item file; the record's own parser decides what it needs.
template <typename Record> Record readItemFile(const QString& path, const KindTexts& texts)
{
    std::optional<QString> failure;
    try {
        const auto json = library_files::parseJsonObject(library_files::readWholeFile(path));
        if (!json)
            throw CommandFailed(translated(texts.notJsonObject).arg(path));
        return Record::fromJson(*json);
    } catch (const CommandFailed&) {
        // Lets the sentence about the JSON object through as it is, so that it does not end up as
        // the reason inside the notReadable sentence.
        throw;
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    // Path and reason go in with one call to arg, which fills both places in a single pass: a "%2"
    // inside the path stays plain text.
    throw CommandFailed(translated(texts.notReadable).arg(path, *failure));
}

// The coroutine keeps a reference to texts, so they must outlive the task; both callers pass
// constants of this file. The loader and the argument are held by value.
template <typename Record, typename LoadAll>
QCoro::Task<Record> findItem(LoadAll loadAll, QString nameOrFile, const KindTexts& texts)
{
    // A file wins over a library item of the same name. The argument is used untrimmed here, and a
    // folder or a missing path goes on to the library.
    if (QFileInfo(nameOrFile).isFile())
        co_return readItemFile<Record>(QFileInfo(nameOrFile).absoluteFilePath(), texts);

    QList<Record> items;
    std::optional<QString> failure;
    try {
        items = co_await loadAll();
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (failure)
        throw CommandFailed(errorMessage(AppError{.code = texts.loadFailure, .arguments = {*failure}}));
    if (auto found = matchInLibrary(items, nameOrFile))
        co_return *found;
    throw CommandFailed(translated(texts.unknown).arg(nameOrFile, libraryContents(items, texts)));
}

} // namespace

// (Arguments bound to names before each co_await: g++ 12 destroys temporaries inside a co_await
// expression twice.)
QCoro::Task<MetadataTemplate> findTemplate(TemplateStorageService& storage, QString nameOrFile)
{
    // Holds the storage by reference, so the service must live until the task has finished.
    const auto loadAll = [&storage] { return storage.loadAllTemplates(); };
    co_return co_await findItem<MetadataTemplate>(loadAll, nameOrFile, templateTexts);
}

QCoro::Task<RenameConvention> findConvention(RenameConventionStorageService& storage, QString nameOrFile)
{
    const auto loadAll = [&storage] { return storage.loadAllConventions(); };
    co_return co_await findItem<RenameConvention>(loadAll, nameOrFile, ruleTexts);
}

QCoro::Task<std::optional<RenameConvention>> conventionWithId(RenameConventionStorageService& storage,
                                                              QString id)
{
    // A failed load reaches the caller as it was thrown, without the CommandFailed wrapping of
    // findItem.
    const QList<RenameConvention> items = co_await storage.loadAllConventions();
    for (const RenameConvention& item : items)
        if (item.id == id)
            co_return item;
    co_return std::nullopt;
}
