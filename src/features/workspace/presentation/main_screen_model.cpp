#include "features/workspace/presentation/main_screen_model.h"

#include "features/library/application/library_catalog_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "features/workspace/presentation/metadata_summary.h"
#include "features/workspace/presentation/workspace_choices.h"
#include "platform/platform_values.h"
#include "state/detached_task.h"
#include "state/providers.h"
#include "ui/transient_messages.h"

#include <QLoggingCategory>
#include <QMetaProperty>
#include <QPointer>

Q_LOGGING_CATEGORY(lcWorkspace, "quillmar.workspace")

namespace {

std::optional<QString> optionalId(const QString& id)
{
    return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
}

} // namespace

MainScreenModel::MainScreenModel(ServiceContainer& container, TransientMessages& messages, QObject* parent)
    : QObject(parent),
      browser_(container.read(photoBrowserControllerProvider)),
      settings_(container.read(appSettingsControllerProvider)),
      catalog_(container.read(libraryCatalogControllerProvider)),
      messages_(messages)
{
    rebuild();
    connect(&browser_, &StateNotifier::stateChanged, this, &MainScreenModel::onBrowserChanged);
    // Each holder's change re-derives only what depends on it.
    connect(&settings_, &StateNotifier::stateChanged, this, [this] {
        changing([this] {
            rebuildSettings();
            grid_ = gridGeometry(photoAreaWidth_, gridSize_, photoAreaHeight_);
            rebuildEffectiveIds();
        });
    });
    connect(&catalog_, &StateNotifier::stateChanged, this, [this] {
        changing([this] {
            rebuildCatalog();
            rebuildEffectiveIds();
        });
    });
}

void MainScreenModel::onBrowserChanged()
{
    const PhotoBrowserState& state = browser_.state();
    if (state.photos == shownPhotos_ && state.isDragging == isDragging_ &&
        state.errorMessage.value_or(QString()) == errorMessage_) {
        updateFocus(state);
        return;
    }
    changing([this] { rebuildWorkspace(); });
}

void MainScreenModel::showFocus(const PhotoBrowserState& state)
{
    const int focused = focusedPhotoIndex(state.photos, state.focusedPhotoPath);
    if (focused < 0) {
        focusedPhotoPath_.clear();
        focusedFileName_.clear();
        metadataEntries_.showMetadata({});
        metadataSummary_.showRows({});
        metadataEmptyText_.clear();
        return;
    }
    const PhotoItem& photo = state.photos.at(focused);
    focusedPhotoPath_ = photo.path;
    focusedFileName_ = photo.fileName;
    metadataEntries_.showMetadata(photo.fullMetadata, metadataFilter_);
    QList<MetadataEntryRow> summary;
    for (const MetadataSummaryLine& line : metadataSummaryLines(photo.fullMetadata))
        summary.append({line.label, line.value});
    metadataSummary_.showRows(summary);
    // An empty result is only known once the photo's first read is over.
    if (metadataEntries_.rowCount() > 0)
        metadataEmptyText_.clear();
    else if (photo.fullMetadata.empty() && state.isLoading)
        metadataEmptyText_ = QStringLiteral("Reading metadata...");
    else if (photo.fullMetadata.empty())
        metadataEmptyText_ = QStringLiteral("No metadata found.");
    else
        metadataEmptyText_ = QStringLiteral("No tag matches the filter.");
}

void MainScreenModel::updateFocus(const PhotoBrowserState& state)
{
    const QString oldPath = focusedPhotoPath_;
    const QString oldName = focusedFileName_;
    const QString oldEmptyText = metadataEmptyText_;
    showFocus(state);
    if (metadataEmptyText_ != oldEmptyText)
        emit metadataEmptyTextChanged();
    if (focusedPhotoPath_ != oldPath) {
        emit focusedPhotoPathChanged();
        if (focusedPhotoPath_.isEmpty() != oldPath.isEmpty())
            emit hasFocusedPhotoChanged();
    }
    if (focusedFileName_ != oldName)
        emit focusedFileNameChanged();
}

void MainScreenModel::changing(const std::function<void()>& change)
{
    if (changeDepth_ > 0) {
        change();
        return;
    }
    const QMetaObject* meta = metaObject();
    const int first = meta->propertyOffset();
    QVariantList before;
    for (int i = first; i < meta->propertyCount(); ++i)
        before << meta->property(i).read(this);
    ++changeDepth_;
    change();
    --changeDepth_;
    for (int i = first; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.hasNotifySignal() && property.read(this) != before.at(i - first))
            property.notifySignal().invoke(this);
    }
}

void MainScreenModel::rebuild()
{
    layout_ = MainScreenLayout::forBody(bodyWidth_, bodyHeight_);
    rebuildSettings();
    grid_ = gridGeometry(photoAreaWidth_, gridSize_, photoAreaHeight_);
    rebuildWorkspace();
    rebuildCatalog();
    rebuildEffectiveIds();
}

void MainScreenModel::rebuildWorkspace()
{
    const PhotoBrowserState& state = browser_.state();
    QList<PhotoRow> rows;
    rows.reserve(state.photos.size());
    int selected = 0;
    for (const PhotoItem& photo : state.photos) {
        rows.append({photo.path, photo.fileName, photo.isSelected});
        selected += photo.isSelected ? 1 : 0;
    }
    photos_.applyRows(rows);
    shownPhotos_ = state.photos;
    photoCount_ = int(rows.size());
    selectedCount_ = selected;
    isDragging_ = state.isDragging;
    errorMessage_ = state.errorMessage.value_or(QString());
    showFocus(state);
}

void MainScreenModel::rebuildSettings()
{
    const AppSettingsState& state = settings_.state();
    isGridView_ = state.photoViewMode == PhotoViewMode::grid;
    gridSize_ = state.photoGridSize;
    showFullErrorDetails_ = state.showFullErrorDetails;
}

void MainScreenModel::rebuildCatalog()
{
    const LibraryCatalogState& state = catalog_.state();
    QList<WorkflowChoiceRow> templates;
    for (const MetadataTemplate& item : state.templates)
        templates.append(WorkflowChoiceRow::forTemplate(item));
    templateChoices_.applyRows(templates);
    QList<WorkflowChoiceRow> conventions;
    for (const RenameConvention& item : state.conventions)
        conventions.append(WorkflowChoiceRow::forConvention(item));
    conventionChoices_.applyRows(conventions);
}

void MainScreenModel::rebuildEffectiveIds()
{
    const AppSettingsState& settings = settings_.state();
    const auto idsOf = [](const WorkflowChoiceListModel& model) {
        QStringList ids;
        for (const WorkflowChoiceRow& row : model.rows())
            ids << row.id;
        return ids;
    };
    effectiveTemplateId_ = effectiveItemId(optionalId(selectedTemplateId_), settings.defaultTemplateId,
                                           idsOf(templateChoices_))
                               .value_or(QString());
    effectiveConventionId_ = effectiveItemId(optionalId(selectedConventionId_), settings.defaultConventionId,
                                             idsOf(conventionChoices_))
                                 .value_or(QString());
    effectiveTemplateIndex_ = templateChoices_.indexOfId(effectiveTemplateId_);
    effectiveConventionIndex_ = conventionChoices_.indexOfId(effectiveConventionId_);
}

QString MainScreenModel::effectiveTemplateDescription() const
{
    return effectiveTemplateIndex_ >= 0 ? templateChoices_.rows().at(effectiveTemplateIndex_).description : QString();
}

QString MainScreenModel::effectiveConventionDescription() const
{
    return effectiveConventionIndex_ >= 0 ? conventionChoices_.rows().at(effectiveConventionIndex_).description
                                          : QString();
}

void MainScreenModel::setIsActive(bool value)
{
    changing([&] { isActive_ = value; });
}

void MainScreenModel::setBodyWidth(double value)
{
    changing([&] {
        bodyWidth_ = value;
        rebuild();
    });
}

void MainScreenModel::setBodyHeight(double value)
{
    changing([&] {
        bodyHeight_ = value;
        rebuild();
    });
}

void MainScreenModel::setWindowWidth(double value)
{
    changing([&] { windowWidth_ = value; });
}

void MainScreenModel::setPhotoAreaWidth(double value)
{
    changing([&] {
        photoAreaWidth_ = value;
        grid_ = gridGeometry(photoAreaWidth_, gridSize_, photoAreaHeight_);
    });
}

void MainScreenModel::setPhotoAreaHeight(double value)
{
    changing([&] {
        photoAreaHeight_ = value;
        grid_ = gridGeometry(photoAreaWidth_, gridSize_, photoAreaHeight_);
    });
}

void MainScreenModel::setSelectedTemplateId(const QString& id)
{
    changing([&] {
        selectedTemplateId_ = id;
        rebuildEffectiveIds();
    });
}

void MainScreenModel::setSelectedConventionId(const QString& id)
{
    changing([&] {
        selectedConventionId_ = id;
        rebuildEffectiveIds();
    });
}

void MainScreenModel::toggleMetadataOverlay()
{
    changing([&] { metadataOverlayOpen_ = !metadataOverlayShown(); });
}

QString MainScreenModel::sidePanelPlacement() const
{
    switch (layout_.sidePanel) {
    case SidePanelPlacement::right:
        return QStringLiteral("right");
    case SidePanelPlacement::below:
        return QStringLiteral("below");
    case SidePanelPlacement::none:
        break;
    }
    return QStringLiteral("none");
}

QString MainScreenModel::emptyHintText()
{
    return QStringLiteral("Drag images into this window or open %1 to select files.")
        .arg(currentPlatformValues().fileManagerName);
}

QString MainScreenModel::pickButtonText() const
{
    return layout_.compact ? QStringLiteral("Pick") : QStringLiteral("Pick Photos");
}

QString MainScreenModel::countText() const
{
    return selectionCountText(selectedCount_, photoCount_);
}

double MainScreenModel::gridSliderValue() const
{
    return ::gridSliderValue(gridSize_);
}

QString MainScreenModel::gridSizeLabel() const
{
    return ::gridSizeLabel(gridSize_);
}

void MainScreenModel::startDetached(QCoro::Task<void> task)
{
    // The holders report their usual failures in their state; anything that still escapes (a
    // setting that cannot be stored, say) is logged and shown as a message.
    QPointer<TransientMessages> messages(&messages_);
    ::startDetached(std::move(task), lcWorkspace(), this, [messages](const QString& failure) {
        if (messages)
            messages->showText(failure);
    });
}

void MainScreenModel::pickPhotos()
{
    startDetached(pickPhotosAndWait());
}

QCoro::Task<void> MainScreenModel::pickPhotosAndWait()
{
    co_await browser_.pickPhotos();
}

void MainScreenModel::selectAllPhotos()
{
    browser_.selectAllPhotos();
}

void MainScreenModel::clearSelection()
{
    browser_.clearSelection();
}

void MainScreenModel::removeSelectedPhotos()
{
    browser_.removeSelectedPhotos();
}

void MainScreenModel::dismissError()
{
    browser_.clearError();
}

void MainScreenModel::focusPhoto(const QString& path)
{
    browser_.focusPhoto(path);
}

void MainScreenModel::toggleSelection(const QString& path)
{
    browser_.toggleSelection(path);
}

void MainScreenModel::selectRangeTo(const QString& path)
{
    browser_.selectRangeTo(path);
}

void MainScreenModel::setMetadataFilter(const QString& filter)
{
    changing([&] {
        metadataFilter_ = filter;
        showFocus(browser_.state());
    });
}

void MainScreenModel::showList()
{
    startDetached(settings_.setPhotoViewMode(PhotoViewMode::list));
}

void MainScreenModel::showGrid()
{
    startDetached(settings_.setPhotoViewMode(PhotoViewMode::grid));
}

void MainScreenModel::setGridSize(double size)
{
    startDetached(settings_.setPhotoGridSize(size));
}

void MainScreenModel::setDragging(bool dragging)
{
    browser_.setDragging(dragging);
}

void MainScreenModel::dropFiles(const QList<QUrl>& urls)
{
    startDetached(dropFilesAndWait(urls));
}

QCoro::Task<void> MainScreenModel::dropFilesAndWait(QList<QUrl> urls)
{
    browser_.setDragging(false);
    co_await browser_.addDroppedFiles(urls);
}
