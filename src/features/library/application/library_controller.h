#pragma once

#include "features/library/application/library_folder_watcher.h"
#include "features/library/application/library_items_state.h"
#include "services/workflow_item_storage.h"
#include "state/detached_task.h"
#include "state/state_holder.h"
#include "utils/app_error.h"
#include "utils/error_messages.h"
#include "utils/errors.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QPointer>

Q_DECLARE_LOGGING_CATEGORY(lcLibrary)

// Keeps one kind of library record (templates or rename rules) in memory for the library screen
// and the main screen's selectors. Starts loading when created.
template <typename Record> class LibraryController : public StateHolder<LibraryItemsState<Record>> {
public:
    using State = LibraryItemsState<Record>;

    // `loadFailure` is the error a failed load reports, with the reason as its argument
    // ("Failed to load templates: ...").
    LibraryController(WorkflowItemStorage<Record>& storage, ErrorCode loadFailure, QObject* parent = nullptr)
        : StateHolder<State>(State{}, parent), storage_(storage), loadFailure_(loadFailure)
    {
        // Runs on by itself; its result (or its failure) arrives as a new state.
        startDetached(refresh(), lcLibrary(), this);
    }

    // From now on, changes made to the folder outside the program (by hand, by another program)
    // reload the list by themselves.
    void followOutsideChanges()
    {
        if (watcher_)
            return;
        watcher_ = new LibraryFolderWatcher([this] { startDetached(refresh(), lcLibrary(), this); }, this);
        startDetached(refresh(), lcLibrary(), this);
    }

    // Reloads the folder tree and the list. A failure becomes errorMessage and keeps the
    // previous lists; it is never thrown.
    QCoro::Task<void> refresh()
    {
        QPointer<StateNotifier> alive(this);
        this->setState(this->state().copyWith({.isLoading = true, .clearError = true}));
        QString failure;
        try {
            auto tree = co_await storage_.loadFolderTree();
            if (!alive)
                co_return;
            auto items = co_await storage_.loadAll();
            if (!alive)
                co_return;
            if (watcher_) {
                const QString root = co_await storage_.ensureRootDirectory();
                if (!alive)
                    co_return;
                watcher_->watch(root);
            }
            this->setState(this->state().copyWith(
                {.isLoading = false, .folderTree = std::move(tree), .items = std::move(items)}));
            co_return;
        } catch (...) {
            failure = errorText(std::current_exception());
        }
        if (alive)
            this->setState(this->state().copyWith(
                {.isLoading = false,
                 .errorMessage = errorMessage(AppError{.code = loadFailure_, .arguments = {failure}}),
                 .loadFailure = failure}));
    }

    // Stores the record in its own folder, then reloads. Storage failures are thrown and the
    // reload does not run. `originalId` is the id it was last stored under.
    QCoro::Task<void> save(Record record, std::optional<QString> originalId = std::nullopt)
    {
        const QString folderPath = record.folderPath;
        auto save = storage_.save(std::move(record), folderPath, std::move(originalId));
        co_await save;
        co_await refresh();
    }

    QCoro::Task<void> remove(Record record)
    {
        auto remove = storage_.remove(record.folderPath, record.id);
        co_await remove;
        co_await refresh();
    }

    // Sets the search text as typed; nothing is reloaded.
    void setSearchQuery(const QString& query)
    {
        this->setState(this->state().copyWith({.searchQuery = query}));
    }

private:
    WorkflowItemStorage<Record>& storage_;
    ErrorCode loadFailure_;
    // Only while following outside changes.
    QPointer<LibraryFolderWatcher> watcher_;
};
