#pragma once

#include "features/library/application/library_dialogs.h"
#include "features/library/presentation/library_kind.h"
#include "features/library/presentation/library_names.h"
#include "services/library_storage.h"

#include <QCoro/QCoroTask>
#include <QFileInfo>
#include <QList>
#include <QStringList>

// The operations of the Workflows page that change the library or move items in and out of it,
// each one sequence that waits for its dialogs and saves. A failure of a service stops the
// sequence at that step and is thrown to the caller; items saved before it stay saved.
//
// The catalogue of the main screen and the settings follows the library holders, so every save
// and delete here reaches the selectors without a reload of its own.
class LibraryFlows {
public:
    LibraryFlows(TemplateLibraryController& templates, RenameLibraryController& conventions,
                 AppSettingsController& settings, ImportExportService& importExport,
                 LibraryStorage& templateStorage, LibraryStorage& conventionStorage, LibraryDialogs& dialogs)
        : templates_(templates), conventions_(conventions), settings_(settings), importExport_(importExport),
          templateStorage_(templateStorage), conventionStorage_(conventionStorage), dialogs_(dialogs)
    {
    }

    // Saves "Copy of <name> N" (not a favourite, same folder and content), then opens its editor.
    template <typename Record> QCoro::Task<void> duplicate(Record item)
    {
        auto& library = controller<Record>();
        const auto& items = library.state().items;
        const QString name = library_names::resolveImportedName(QCoreApplication::translate("LibraryKind", "Copy of %1").arg(item.name),
                                                                namesOf(items), idsOf(items));
        // The id is the copy's file name, so the editor saving a renamed copy replaces that file.
        Record copy =
            item.copyWith({.id = LibraryStorage::sanitizeFileName(name), .name = name, .isFavorite = false});
        co_await library.save(copy);
        dialogs_.openEditor(LibraryKind<Record>::kind, copy.id);
    }

    // After "Delete" in the confirmation: clears the default when it is this item, then deletes.
    template <typename Record> QCoro::Task<void> remove(Record item)
    {
        const QString question =
            LibraryKind<Record>::deleteQuestion().arg(library_names::quoted(item.name));
        const bool confirmed = co_await dialogs_.confirmDelete(question);
        if (!confirmed)
            co_return;
        if (LibraryKind<Record>::defaultId(settings_.state()) == item.id)
            co_await LibraryKind<Record>::setDefault(settings_, std::nullopt);
        co_await controller<Record>().remove(item);
    }

    template <typename Record> QCoro::Task<void> setDefault(Record item)
    {
        co_await LibraryKind<Record>::setDefault(settings_, item.id);
        dialogs_.showSnack(LibraryKind<Record>::defaultMessage().arg(library_names::quoted(item.name)));
    }

    template <typename Record> QCoro::Task<void> toggleFavorite(Record item)
    {
        co_await controller<Record>().save(item.copyWith({.isFavorite = !item.isFavorite}), item.id);
    }

    template <typename Record> QCoro::Task<void> exportSingle(Record item)
    {
        using Kind = LibraryKind<Record>;
        // Arguments made before the co_await: g++ 12 mishandles temporaries built inside it.
        const QStringList extensions{QStringLiteral("json")};
        const QString suggested = library_names::suggestedExportFileName(item.name);
        const auto path = co_await importExport_.chooseSavePath(extensions, suggested, Kind::exportTitle());
        if (!path)
            co_return;
        co_await importExport_.exportSingleJson(*path, Kind::exportJson(item));
        dialogs_.showSnack(Kind::exportedMessage().arg(QFileInfo(*path).fileName()));
    }

    // Every item of the kind stored below its root, whatever the search and the filter.
    template <typename Record> QCoro::Task<void> exportAll()
    {
        using Kind = LibraryKind<Record>;
        const QStringList extensions{QStringLiteral("zip")};
        const QString title = Kind::exportAllTitle();
        const auto path = co_await importExport_.chooseSavePath(extensions, Kind::archiveName(), title);
        if (!path)
            co_return;
        const QString root = co_await storage<Record>().ensureRootDirectory();
        co_await importExport_.exportAllAsZip(*path, root);
        dialogs_.showSnack(Kind::exportedAllMessage().arg(QFileInfo(*path).fileName()));
    }

    // Imports the chosen files' items of this kind; the others are counted as skipped.
    template <typename Record> QCoro::Task<void> importItems()
    {
        using Kind = LibraryKind<Record>;
        const QStringList paths = co_await importExport_.chooseImportFiles();
        if (paths.isEmpty())
            co_return;
        const QList<ImportPayload> payloads = co_await importExport_.loadImportPayloads(paths);
        QList<Record> candidates;
        for (const ImportPayload& payload : payloads) {
            if (payload.kind == Kind::importKind)
                candidates.push_back(Kind::fromImport(payload.json).copyWith({.isFavorite = false}));
        }
        const int saved = co_await importRecords(std::move(candidates));
        dialogs_.showSnack(library_names::importMessage(Kind::importedText(saved), int(payloads.size()) - saved));
    }

private:
    template <typename Record> LibraryController<Record>& controller()
    {
        if constexpr (LibraryKind<Record>::kind == WorkflowKind::metadata)
            return templates_;
        else
            return conventions_;
    }

    template <typename Record> LibraryStorage& storage()
    {
        if constexpr (LibraryKind<Record>::kind == WorkflowKind::metadata)
            return templateStorage_;
        else
            return conventionStorage_;
    }

    template <typename Record> static QStringList namesOf(const QList<Record>& items)
    {
        QStringList names;
        for (const Record& item : items)
            names << item.name;
        return names;
    }

    template <typename Record> static QStringList idsOf(const QList<Record>& items)
    {
        QStringList ids;
        for (const Record& item : items)
            ids << item.id;
        return ids;
    }

    // The first item the candidate clashes with: the same name, or a name that gives the same
    // file name (case ignored both times).
    template <typename Record> static qsizetype conflictIn(const QList<Record>& items, const QString& name)
    {
        const QString fileId = LibraryStorage::sanitizeFileName(name);
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items[i].id.compare(fileId, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    // Saves the candidates one after the other, asking at every clash with the library or with an
    // earlier candidate of the same import. Works on a copy of the list: a skipped item changes
    // nothing. Gives the number saved.
    template <typename Record> QCoro::Task<int> importRecords(QList<Record> candidates)
    {
        auto& library = controller<Record>();
        QList<Record> working = library.state().items;
        int saved = 0;
        for (Record candidate : candidates) {
            std::optional<QString> originalId;
            const qsizetype found = conflictIn(working, candidate.name);
            if (found >= 0) {
                const QString word = LibraryKind<Record>::word();
                const ImportConflictAction action = co_await dialogs_.askImportConflict(candidate.name, word);
                if (action == ImportConflictAction::cancel)
                    continue;
                if (action == ImportConflictAction::keepBoth) {
                    candidate = candidate.copyWith({.name = library_names::resolveImportedName(
                                                        candidate.name, namesOf(working), idsOf(working))});
                } else {
                    // Replaced where the found item lies, under its file.
                    candidate = candidate.copyWith({.folderPath = working[found].folderPath});
                    originalId = working[found].id;
                    working.removeAt(found);
                }
            }
            co_await library.save(candidate, originalId);
            working.push_back(candidate.copyWith({.id = LibraryStorage::sanitizeFileName(candidate.name)}));
            ++saved;
        }
        co_return saved;
    }

    TemplateLibraryController& templates_;
    RenameLibraryController& conventions_;
    AppSettingsController& settings_;
    ImportExportService& importExport_;
    LibraryStorage& templateStorage_;
    LibraryStorage& conventionStorage_;
    LibraryDialogs& dialogs_;
};
