/*
 * Sets up the workspace the apply flow tests share and implements the dialogs that stand in for
 * the user. The constructor fills the container step by step and waits for each task, so a test
 * starts with the photos, the template, the rule and the settings loaded. The accessors read their
 * controllers from that same container. The fake dialogs record each request before they answer
 * it.
 */
#include "features/workspace/application/workflow_selection.h"
#include "flow_fixture.h"

#include "features/library/application/library_catalog_controller.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "services/rename_convention_storage_service.h"
#include "services/template_storage_service.h"
#include "state/providers.h"
#include "support/await_task.h"
#include "support/test_files.h"

#include <QCoro/QCoroSignal>
#include <QDir>

using testing_support::awaitTask;

FlowWorkspace::FlowWorkspace(int count, const QString& pattern,
                             const std::function<void(ServiceContainer&)>& prepare)
{
    // Runs before the first read from the container, so an override is in place before anything is
    // created. An empty function must be skipped, since calling it would throw.
    if (prepare)
        prepare(container);
    QStringList paths;
    // Padding to two digits keeps name order equal to number order up to 99: photo_02.jpg sorts
    // before photo_10.jpg.
    for (int i = 1; i <= count; ++i)
        paths << testing_support::writePhoto(photoFolder(),
                                             QStringLiteral("photo_%1.jpg").arg(i, 2, 10, QChar('0')));
    awaitTask(photos().addPaths(paths));
    MetadataTemplate holiday;
    holiday.name = "Holiday";
    holiday.fields["XMP.Title"] = "Sea";
    awaitTask(container.read(templateStorageServiceProvider).saveTemplate(holiday, "", std::nullopt));
    RenameConvention numbered;
    numbered.name = "Numbered";
    numbered.pattern = pattern;
    awaitTask(container.read(renameConventionStorageServiceProvider).saveConvention(numbered, "", std::nullopt));
    // Comes after both saves, so that templateId() and conventionId() find the new entries in the
    // catalog's state.
    awaitTask(catalog().refresh());
    awaitTask(settings().load());
}

PhotoBrowserController& FlowWorkspace::photos() { return container.read(photoBrowserControllerProvider); }
LibraryCatalogController& FlowWorkspace::catalog() { return container.read(libraryCatalogControllerProvider); }
AppSettingsController& FlowWorkspace::settings() { return container.read(appSettingsControllerProvider); }
WorkflowSelectionController& FlowWorkspace::choices() { return container.read(workflowSelectionControllerProvider); }
// value(0) gives a default entry when the list is empty, so a missing template shows up as that
// entry's id and not as an out-of-range access.
QString FlowWorkspace::templateId() { return catalog().state().templates.value(0).id; }
QString FlowWorkspace::conventionId() { return catalog().state().conventions.value(0).id; }

QStringList FlowWorkspace::fileNames() const
{
    // Reads the folder on disk, not the workspace's state, and sorts by name so that tests can
    // compare whole lists.
    return QDir(photoFolder()).entryList(QDir::Files, QDir::Name);
}

void FlowWorkspace::select(int count)
{
    // A copy, because toggling changes the state being walked. `count` must not exceed the number
    // of photos, and a photo that is already selected gets deselected.
    const auto all = photos().state().photos;
    for (int i = 0; i < count; ++i)
        photos().toggleSelection(all[i].path);
}

int FlowWorkspace::selectedCount()
{
    int count = 0;
    for (const auto& photo : photos().state().photos)
        count += photo.isSelected ? 1 : 0;
    return count;
}

QCoro::Task<ApplyConfirmationAnswer> FakeApplyFlowDialogs::confirmApply(ApplyConfirmationRequest request)
{
    // Recorded before the wait, so a test can see that the question is open while it is being
    // held.
    confirmations << request;
    if (holdConfirmation) {
        release.setSingleShot(true);
        co_await qCoro(&release, &QTimer::timeout);
    }
    // Read after the wait, so a test may still set the answer while the confirmation is open.
    co_return answer;
}

QCoro::Task<bool> FakeApplyFlowDialogs::confirmUndo(UndoConfirmationRequest request)
{
    undoConfirmations << request;
    co_return undoAnswer;
}

QCoro::Task<void> FakeApplyFlowDialogs::showWarnings(QString joinedWarnings)
{
    warnings << joinedWarnings;
    co_return;
}

QStringList FakeApplyFlowDialogs::messageTexts() const
{
    QStringList texts;
    for (const auto& message : messages)
        texts << message.text;
    return texts;
}
