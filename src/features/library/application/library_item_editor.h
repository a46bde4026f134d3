#pragma once

#include "features/library/application/library_controller.h"
#include "services/library_storage.h"
#include "state/state_holder.h"
#include "utils/errors.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>
#include <utility>

// What the template editor and the rename rule editor share: their state holder and the save of
// their result through the item's library, so that every list of that kind follows at once.
// State has `existing` (the item being edited, if any), `isSaving` and `saveError`; its Changes
// have `isSaving`, `saveError` and `clearSaveError`.
template <typename State, typename Record>
class LibraryItemEditor : public StateHolder<State> {
public:
    LibraryItemEditor(State initial, LibraryController<Record>& library, QObject* parent)
        : StateHolder<State>(std::move(initial), parent), library_(library)
    {
    }

protected:
    // Unless a save is running, validates (`validate` gives the record or none) and stores the
    // record in place of the item being edited, or as a new item. Gives the id the library lists
    // it under (the file name made from its name), or none when a save was running, validation
    // failed or storing failed (the reason is left in saveError).
    template <typename Validate>
    QCoro::Task<std::optional<QString>> saveThroughLibrary(Validate validate)
    {
        if (this->state().isSaving)
            co_return std::nullopt;
        std::optional<Record> result = validate();
        if (!result)
            co_return std::nullopt;
        QPointer<StateNotifier> alive(this);
        const auto& existing = this->state().existing;
        const std::optional<QString> originalId = existing ? std::optional<QString>(existing->id) : std::nullopt;
        const QString storedId = LibraryStorage::sanitizeFileName(result->name);
        this->setState(this->state().copyWith({.isSaving = true, .clearSaveError = true}));
        QString failure;
        try {
            co_await library_.save(std::move(*result), originalId);
        } catch (...) {
            failure = errorText(std::current_exception());
        }
        if (!alive)
            co_return std::nullopt;
        if (!failure.isEmpty()) {
            this->setState(this->state().copyWith({.isSaving = false, .saveError = failure}));
            co_return std::nullopt;
        }
        this->setState(this->state().copyWith({.isSaving = false}));
        co_return storedId;
    }

    LibraryController<Record>& library_;
};
