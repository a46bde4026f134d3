#pragma once

#include "state/state_holder.h"

#include <QString>
#include <QStringList>

#include <optional>

class AppSettingsController;
class LibraryCatalogController;

// The template and rename rule the next batch uses: the user's choice on the main screen and
// what is in effect after the settings' defaults and the library's contents. The main screen's
// selectors and the apply flow both read it; nothing passes between them through the views.
struct WorkflowSelectionState {
    std::optional<QString> chosenTemplateId{};
    std::optional<QString> chosenConventionId{};
    // The chosen item while it is still in the library, else the default while that one is.
    std::optional<QString> effectiveTemplateId{};
    std::optional<QString> effectiveConventionId{};

    bool operator==(const WorkflowSelectionState&) const = default;
};

// The template or rename rule in effect: the choice while its item is still in the list, else the
// default from the settings while that one is, else none. So a choice whose item has left the
// library falls back to the default, and a stale default counts as no choice.
std::optional<QString> effectiveItemId(const std::optional<QString>& chosenId,
                                       const std::optional<QString>& defaultId,
                                       const QStringList& availableIds);

class WorkflowSelectionController : public StateHolder<WorkflowSelectionState> {
public:
    WorkflowSelectionController(AppSettingsController& settings, LibraryCatalogController& catalog,
                                QObject* parent = nullptr);

    // An empty id stands for no choice (the default applies).
    void chooseTemplate(const QString& id);
    void chooseConvention(const QString& id);

private:
    // The effective ids again, after the choice, the defaults or the library changed.
    void resolve(WorkflowSelectionState next);

    AppSettingsController& settings_;
    LibraryCatalogController& catalog_;
};
