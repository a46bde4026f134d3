/*
 * Works out which template and rename rule are in effect. The controller keeps the user's choices
 * in its state and sends each change, its own or one signalled by the settings or the catalog,
 * through resolve(), which derives both effective ids afresh and publishes them together with the
 * choices. The settings and the catalog are held by reference and have to outlive the controller's
 * use of them.
 */
#include "features/workspace/application/workflow_selection.h"

#include "features/library/application/library_catalog_controller.h"
#include "features/settings/application/app_settings_controller.h"

namespace {

std::optional<QString> optionalId(const QString& id)
{
    return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
}

template <typename Item>
QStringList idsOf(const QList<Item>& items)
{
    QStringList ids;
    ids.reserve(items.size());
    for (const Item& item : items)
        ids << item.id;
    return ids;
}

} // namespace

std::optional<QString> effectiveItemId(const std::optional<QString>& chosenId,
                                       const std::optional<QString>& defaultId,
                                       const QStringList& availableIds)
{
    // With choice "b" and default "a", a library of "a" and "c" gives "a", and a library of "c"
    // alone gives none.
    if (chosenId && availableIds.contains(*chosenId))
        return chosenId;
    if (defaultId && availableIds.contains(*defaultId))
        return defaultId;
    return std::nullopt;
}

WorkflowSelectionController::WorkflowSelectionController(AppSettingsController& settings,
                                                         LibraryCatalogController& catalog, QObject* parent)
    : StateHolder(WorkflowSelectionState{}, parent), settings_(settings), catalog_(catalog)
{
    connect(&settings_, &StateNotifier::stateChanged, this, [this] { resolve(state()); });
    connect(&catalog_, &StateNotifier::stateChanged, this, [this] { resolve(state()); });
    // Without this first pass the effective ids would stay empty until something signals.
    resolve(state());
}

void WorkflowSelectionController::chooseTemplate(const QString& id)
{
    WorkflowSelectionState next = state();
    next.chosenTemplateId = optionalId(id);
    resolve(std::move(next));
}

void WorkflowSelectionController::chooseConvention(const QString& id)
{
    WorkflowSelectionState next = state();
    next.chosenConventionId = optionalId(id);
    resolve(std::move(next));
}

void WorkflowSelectionController::resolve(WorkflowSelectionState next)
{
    const auto& settings = settings_.state();
    const auto& catalog = catalog_.state();
    // The chosen id stays in the state even when its item is gone, so it takes effect again if the
    // item comes back.
    next.effectiveTemplateId =
        effectiveItemId(next.chosenTemplateId, settings.defaultTemplateId, idsOf(catalog.templates));
    next.effectiveConventionId =
        effectiveItemId(next.chosenConventionId, settings.defaultConventionId, idsOf(catalog.conventions));
    setState(std::move(next));
}
