#include "features/apply/presentation/apply_flow_model.h"

#include "ui/app_services.h"
#include "ui/transient_messages.h"
#include "features/library/application/library_catalog_controller.h"
#include "features/apply/presentation/apply_preview_names.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "state/providers.h"

#include <QDateTime>

std::unique_ptr<ApplyFlowDialogs> makeQmlDialogs(ApplyFlowModel* model);

ApplyFlowModel::ApplyFlowModel(QObject* parent)
    : QObject(parent), container_(AppServices::container()), previewRows_(this),
      confirmationRows_(this), qmlDialogs_(makeQmlDialogs(this)), dialogs_(qmlDialogs_.get())
{
    auto& photos = container_.read(photoBrowserControllerProvider);
    auto& catalog = container_.read(libraryCatalogControllerProvider);
    connect(&photos, &StateNotifier::stateChanged, this, &ApplyFlowModel::rebuild);
    connect(&catalog, &StateNotifier::stateChanged, this, &ApplyFlowModel::rebuild);
    connect(this, &ApplyFlowModel::flowFinished, this, [this] { flowRunning_ = false; });
    rebuild();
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

void ApplyFlowModel::setIsActive(bool active)
{
    if (active == isActive_)
        return;
    isActive_ = active;
    emit inputsChanged();
}

void ApplyFlowModel::setWindow(QQuickWindow* window)
{
    if (window == window_)
        return;
    // Watching the main window alone: key presses in other windows (file dialogs, say) are typing
    // there, never shortcuts of this screen.
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    if (window_)
        window_->installEventFilter(this);
    emit inputsChanged();
}

void ApplyFlowModel::setCompact(bool compact)
{
    if (compact == compact_)
        return;
    compact_ = compact;
    emit inputsChanged();
    rebuild();
}

void ApplyFlowModel::togglePreview()
{
    previewExpanded_ = !previewExpanded_;
    emit previewExpandedChanged();
}

void ApplyFlowModel::applySelection()
{
    // One flow at a time: a second press while the confirmation is open (or the batch runs, or
    // its warnings are shown) would otherwise start a second batch on the same photos.
    if (flowRunning_)
        return;
    if (!template_ || !convention_ || selectedPhotos_.isEmpty()) {
        TransientMessage message;
        message.text = missingChoicesMessage;
        dialogs_->showMessage(std::move(message));
        return;
    }
    // Started, not awaited: the flow runs on while the screen goes on.
    const auto strategy = container_.read(appSettingsControllerProvider).state().mergeStrategy;
    flowRunning_ = true;
    confirmAndApply(strategy, *convention_, selectedPhotos_, *template_);
}

void ApplyFlowModel::setDialogs(ApplyFlowDialogs* dialogs)
{
    dialogs_ = dialogs ? dialogs : qmlDialogs_.get();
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
    return previewExpanded_ ? QStringLiteral("keyboard_arrow_down")
                            : QStringLiteral("keyboard_arrow_up");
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
    return !selectedPhotos_.isEmpty() && template_ && convention_ && !isApplying_;
}

QString ApplyFlowModel::statusText() const
{
    if (isApplying_)
        return applyProgressFile_.value_or(QStringLiteral("Applying changes..."));
    if (!selectedPhotos_.isEmpty())
        return QStringLiteral("%1 photo(s) ready").arg(selectedPhotos_.size());
    return QStringLiteral("Select photos, a template, and a naming convention.");
}

QString ApplyFlowModel::applyButtonText() const
{
    return isApplying_ ? QStringLiteral("Applying...") : QStringLiteral("Apply");
}

void ApplyFlowModel::setApplyState(bool applying, double progress, std::optional<QString> file)
{
    isApplying_ = applying;
    applyProgress_ = progress;
    applyProgressFile_ = std::move(file);
    emit applyStateChanged();
    emit viewChanged();
}

void ApplyFlowModel::rebuild()
{
    const auto& catalog = container_.read(libraryCatalogControllerProvider).state();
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
    selectedPhotos_ = container_.read(photoBrowserControllerProvider).state().selectedPhotos();

    const QDateTime now = QDateTime::currentDateTime();
    QList<ApplyPreviewRow> rows;
    const int listed = std::min(int(selectedPhotos_.size()), previewLimit());
    for (int i = 0; i < listed; ++i) {
        const PhotoItem& photo = selectedPhotos_.at(i);
        rows << ApplyPreviewRow{
            photo.path, photo.fileName,
            apply_preview::panelPreviewName(photo, i, convention_ ? &*convention_ : nullptr,
                                            template_ ? &*template_ : nullptr, now)};
    }
    previewRows_.applyRows(rows);
    emit viewChanged();
}
