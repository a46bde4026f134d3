#include "features/apply/presentation/apply_flow_model.h"

#include "features/apply/application/apply_preview_rows.h"
#include "features/library/application/library_catalog_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "state/detached_task.h"
#include "state/providers.h"

#include <QDateTime>

#include <tuple>
#include <utility>

ApplyFlowModel::ApplyFlowModel(ServiceContainer& container, TransientMessages& messages, QObject* parent)
    : QObject(parent), controller_(container.read(applyControllerProvider)),
      photos_(container.read(photoBrowserControllerProvider)),
      catalog_(container.read(libraryCatalogControllerProvider)),
      settings_(container.read(appSettingsControllerProvider)),
      qmlDialogs_(container.platform().desktop, messages), previewRows_(this), history_(container, this)
{
    controller_.setDialogs(&qmlDialogs_);
    connect(&photos_, &StateNotifier::stateChanged, this, &ApplyFlowModel::rebuild);
    connect(&catalog_, &StateNotifier::stateChanged, this, &ApplyFlowModel::rebuild);
    // The merge strategy decides which metadata names are made from.
    connect(&settings_, &StateNotifier::stateChanged, this, &ApplyFlowModel::rebuild);
    connect(&controller_, &StateNotifier::stateChanged, this, &ApplyFlowModel::onApplyStateChanged);
    rebuild();
    startDetached(controller_.refreshUndoAvailability(), lcApply(), this);
}

ApplyFlowModel::~ApplyFlowModel()
{
    // The controller outlives this screen: it must not wait on dialogs that are gone.
    controller_.setDialogs(nullptr);
}

void ApplyFlowModel::setDialogs(ApplyDialogs* dialogs)
{
    controller_.setDialogs(dialogs ? dialogs : &qmlDialogs_);
}

void ApplyFlowModel::setEffectiveTemplateId(const QString& id)
{
    if (id == effectiveTemplateId_)
        return;
    effectiveTemplateId_ = id;
    emit inputsChanged();
    rebuild();
}

void ApplyFlowModel::setEffectiveConventionId(const QString& id)
{
    if (id == effectiveConventionId_)
        return;
    effectiveConventionId_ = id;
    emit inputsChanged();
    rebuild();
}

void ApplyFlowModel::setCompact(bool compact)
{
    if (compact == compact_)
        return;
    compact_ = compact;
    emit inputsChanged();
    rebuild();
}

bool ApplyFlowModel::isApplying() const
{
    return controller_.state().isApplying;
}

double ApplyFlowModel::applyProgress() const
{
    return controller_.state().progress;
}

QString ApplyFlowModel::applyProgressFile() const
{
    return controller_.state().progressFile.value_or(QString());
}

void ApplyFlowModel::togglePreview()
{
    previewExpanded_ = !previewExpanded_;
    emit previewExpandedChanged();
}

void ApplyFlowModel::applySelection()
{
    controller_.applySelection(template_, convention_, selectedPhotos_);
}

void ApplyFlowModel::cancelBatch()
{
    controller_.cancelBatch();
}

void ApplyFlowModel::undoLastBatch()
{
    controller_.undoLastBatch();
}

void ApplyFlowModel::onApplyStateChanged()
{
    // A copy: a listener below may start a flow and replace the state.
    const ApplyState state = controller_.state();
    const auto bar = [](const ApplyState& s) {
        return std::tuple(s.isApplying, s.progress, s.progressFile, s.cancelRequested, s.isUndoing);
    };
    const auto undo = [](const ApplyState& s) { return std::tuple(s.undoAvailable, s.flowRunning, s.isApplying); };
    const ApplyState last = std::exchange(lastState_, state);
    if (bar(state) != bar(last)) {
        emit applyStateChanged();
        emit viewChanged();
    }
    if (undo(state) != undo(last))
        emit undoStateChanged();
    if (last.flowRunning && !state.flowRunning)
        emit flowFinished();
}

QString ApplyFlowModel::previewSubtitle() const
{
    if (selectedPhotos_.isEmpty())
        return QStringLiteral("Select photos to preview names");
    const QString count = QString::number(selectedPhotos_.size());
    if (!convention_)
        return count + QStringLiteral(" selected · choose a naming convention");
    return count + QStringLiteral(" selected · ") + convention_->name;
}

QString ApplyFlowModel::previewToggleText() const
{
    return previewExpanded_ ? QStringLiteral("Hide") : QStringLiteral("Preview");
}

QString ApplyFlowModel::previewToggleIcon() const
{
    return previewExpanded_ ? QStringLiteral("keyboard_arrow_down") : QStringLiteral("keyboard_arrow_up");
}

QString ApplyFlowModel::moreFilesText() const
{
    const int more = int(selectedPhotos_.size()) - previewLimit();
    if (more <= 0)
        return {};
    return QStringLiteral("+ %1 more file(s)").arg(more);
}

bool ApplyFlowModel::canApply() const
{
    return !selectedPhotos_.isEmpty() && template_ && convention_ && !isApplying();
}

QString ApplyFlowModel::statusText() const
{
    if (isApplying() && controller_.state().cancelRequested)
        return QStringLiteral("Cancelling after this photo...");
    if (isApplying())
        return controller_.state().progressFile.value_or(QStringLiteral("Applying changes..."));
    if (!selectedPhotos_.isEmpty())
        return QStringLiteral("%1 photo(s) ready").arg(selectedPhotos_.size());
    return QStringLiteral("Select photos, a template, and a naming convention.");
}

QString ApplyFlowModel::progressCountText() const
{
    const ApplyState& state = controller_.state();
    if (!state.isApplying || state.progressCurrent <= 0 || state.progressTotal <= 0)
        return {};
    return QStringLiteral("%1 of %2").arg(state.progressCurrent).arg(state.progressTotal);
}

QString ApplyFlowModel::applyButtonText() const
{
    if (!isApplying())
        return QStringLiteral("Apply");
    return controller_.state().isUndoing ? QStringLiteral("Undoing...") : QStringLiteral("Applying...");
}

bool ApplyFlowModel::cancelVisible() const
{
    return isApplying() && !controller_.state().isUndoing;
}

bool ApplyFlowModel::canCancel() const
{
    return cancelVisible() && !controller_.state().cancelRequested;
}

bool ApplyFlowModel::undoVisible() const
{
    return controller_.state().undoAvailable && !isApplying();
}

bool ApplyFlowModel::canUndo() const
{
    return undoVisible() && !controller_.state().flowRunning;
}

void ApplyFlowModel::rebuild()
{
    const auto& catalog = catalog_.state();
    template_.reset();
    convention_.reset();
    for (const MetadataTemplate& item : catalog.templates) {
        if (!effectiveTemplateId_.isEmpty() && item.id == effectiveTemplateId_) {
            template_ = item;
            break;
        }
    }
    for (const RenameConvention& item : catalog.conventions) {
        if (!effectiveConventionId_.isEmpty() && item.id == effectiveConventionId_) {
            convention_ = item;
            break;
        }
    }
    selectedPhotos_ = photos_.state().selectedPhotos();

    // The names the batch will give; no rule in effect keeps the current names.
    QList<ApplyPreviewRow> rows;
    if (convention_) {
        const BatchNaming naming(template_ ? template_->fields : TextMap{}, convention_->pattern,
                                 settings_.state().mergeStrategy);
        rows = plannedPreviewRows(naming, selectedPhotos_, QDateTime::currentDateTime(), previewLimit());
    } else {
        const int listed = std::min(int(selectedPhotos_.size()), previewLimit());
        for (int i = 0; i < listed; ++i) {
            const PhotoItem& photo = selectedPhotos_.at(i);
            rows << ApplyPreviewRow{.path = photo.path, .fileName = photo.fileName, .newName = photo.fileName};
        }
    }
    previewRows_.applyRows(rows);
    emit viewChanged();
}
