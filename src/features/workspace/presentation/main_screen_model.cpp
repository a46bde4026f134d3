/*
 * Turns the state of the photo browser, the settings, the library catalog and the workflow
 * selection into the properties and row lists of the main screen, and hands the user's actions
 * back to them. A holder's signal leads to a rebuild step run inside changing(), which compares
 * the affected properties before and after and signals those that differ. The rebuild steps fill
 * cached members that later steps read, so their order counts: settings before the grid, catalog
 * rows before the effective ids.
 */
#include "features/workspace/presentation/main_screen_model.h"

#include "features/library/application/library_catalog_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "features/workspace/application/workflow_selection.h"
#include "features/workspace/presentation/metadata_summary.h"
#include "features/workspace/presentation/workspace_choices.h"
#include "platform/platform_values.h"
#include "state/detached_task.h"
#include "ui/transient_messages.h"

#include <QLoggingCategory>
#include <QMetaProperty>
#include <QPointer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcWorkspace, "quillmar.workspace")

namespace {

// The outputs each kind of change can alter: a change compares (and signals) only these, so a
// photo loaded or a window resized never reads the other outputs.
const QList<const char*> layoutOutputs{"bodyWidth",      "bodyHeight",      "compact",
                                       "sidePanelPlacement", "sidePanelWidth", "sidePanelHeight",
                                       "metadataOverlayAvailable", "metadataOverlayShown", "outerMargin",
                                       "sectionGap",     "pickButtonText",  "gridSizeControlWidth"};
const QList<const char*> windowOutputs{"windowWidth", "listThumbnailSize", "listRowMinHeight"};
const QList<const char*> gridOutputs{"photoAreaWidth", "photoAreaHeight", "gridExtent",
                                     "gridColumns",    "gridTileWidth",   "gridTileHeight"};
// The two overlay outputs are in layoutOutputs as well, because a change of either kind can alter
// them. An output missing from the group of a change that alters it would go stale on the screen,
// as no signal is sent for it.
const QList<const char*> workspaceOutputs{"hasPhotos",     "photoCount",   "selectedCount",
                                          "countText",     "canRemoveSelected", "isDragging",
                                          "errorMessage",  "hasError",     "metadataOverlayAvailable",
                                          "metadataOverlayShown"};
const QList<const char*> settingsOutputs{"isGridView", "gridSize", "gridSliderValue", "gridSizeLabel",
                                         "showFullErrorDetails"};
const QList<const char*> choiceOutputs{"selectedTemplateId",           "selectedConventionId",
                                       "effectiveTemplateId",          "effectiveConventionId",
                                       "effectiveTemplateIndex",       "effectiveConventionIndex",
                                       "effectiveTemplateDescription", "effectiveConventionDescription",
                                       "templateEmptyText",            "conventionEmptyText"};
const QList<const char*> activeOutputs{"isActive"};
const QList<const char*> overlayOutputs{"metadataOverlayShown"};

} // namespace

// The pair setting is handed to the browser and everything is built once before the first connect,
// so the handlers start from filled members and have a shown list to compare with.
MainScreenModel::MainScreenModel(Sources sources, TransientMessages& messages, QObject* parent)
    : QObject(parent), browser_(sources.browser), settings_(sources.settings), catalog_(sources.catalog),
      selection_(sources.selection), messages_(messages), panel_(sources.browser)
{
    browser_.setPairsShownAsOne(!settings_.state().rawHandling.showPairsSeparately);
    rebuild();
    connect(&browser_, &StateNotifier::stateChanged, this, &MainScreenModel::onBrowserChanged);
    // Each holder's change re-derives only what depends on it.
    connect(&settings_, &StateNotifier::stateChanged, this, [this] {
        // One flag is the negation of the other, so equal values mean that the browser and the
        // setting disagree: pairs shown as one while the setting asks for them separately, or the
        // reverse.
        if (browser_.pairsShownAsOne() == settings_.state().rawHandling.showPairsSeparately) {
            // The tiles change: the browser's change shows them.
            shownPhotos_.clear();
            // The shown list is cleared before this call, so that rebuildWorkspace does not take
            // the tiles as current although the photos are the same. If the browser signals during
            // the call, the tiles are rebuilt then, and the rebuild below finds them up to date.
            browser_.setPairsShownAsOne(!settings_.state().rawHandling.showPairsSeparately);
            changing({&workspaceOutputs}, [this] { rebuildWorkspace(); });
        }
        changing({&settingsOutputs, &gridOutputs, &choiceOutputs}, [this] {
            rebuildSettings();
            // Uses the grid size that rebuildSettings has just cached, so it has to come after it.
            grid_ = gridGeometry(photoAreaWidth_, gridSize_, photoAreaHeight_);
            rebuildEffectiveIds();
        });
    });
    connect(&catalog_, &StateNotifier::stateChanged, this, [this] {
        changing({&choiceOutputs}, [this] {
            rebuildCatalog();
            rebuildEffectiveIds();
        });
    });
    // The selection listens to the settings and the catalog too and may resolve after the handlers
    // above have read it. Its own signal then brings the ids up to date.
    connect(&selection_, &StateNotifier::stateChanged, this,
            [this] { changing({&choiceOutputs}, [this] { rebuildEffectiveIds(); }); });
}

void MainScreenModel::onBrowserChanged()
{
    const PhotoBrowserState& state = browser_.state();
    // A hover moves the focus alone, which the panel follows: the list is the very one shown.
    if (state.photos.isSharedWith(shownPhotos_) && state.isDragging == isDragging_ &&
        state.errorMessage.value_or(QString()) == errorMessage_)
        return;
    changing({&workspaceOutputs}, [this] { rebuildWorkspace(); });
}

// Runs a change and signals the properties in the given groups whose values it altered. A nested
// call only runs its change and leaves the comparing to the outermost one, so the outer groups
// have to cover whatever a nested change can alter. Choosing a template is such a case: the
// selection may signal while the setter's own call is still running, and its handler's call is
// then the nested one.
void MainScreenModel::changing(std::initializer_list<const QList<const char*>*> outputs,
                               const std::function<void()>& change)
{
    if (changeDepth_ > 0) {
        change();
        return;
    }
    const QMetaObject* meta = metaObject();
    QList<int> indexes;
    QList<QMetaProperty> watched;
    for (const QList<const char*>* group : outputs) {
        for (const char* name : *group) {
            const int index = meta->indexOfProperty(name);
            Q_ASSERT_X(index >= 0, "MainScreenModel::changing", name);
            // A name that matches no property stops a debug build at the assertion; in a release
            // build it is passed over and never signalled. A property named by two groups is
            // watched once.
            if (index < 0 || indexes.contains(index))
                continue;
            indexes << index;
            watched << meta->property(index);
        }
    }
    QVariantList before;
    before.reserve(watched.size());
    // Reading through the property system covers outputs computed on demand, such as countText, as
    // well as cached members.
    for (const QMetaProperty& property : watched)
        before << property.read(this);
    ++changeDepth_;
    change();
    --changeDepth_;
    // Signals go out only after the whole change is done, so a slot never sees half of it. The
    // depth is back at its old value by now, so a slot that sets another property gets a
    // comparison of its own.
    for (qsizetype i = 0; i < watched.size(); ++i) {
        if (watched[i].read(this) != before.at(i))
            watched[i].notifySignal().invoke(this);
    }
}

// Fills every cached member in the order they depend on each other. It sends no property signals
// itself; a caller that needs them has to wrap it in changing().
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
    if (!state.photos.isSharedWith(shownPhotos_)) {
        // A RAW's twin shown by its picture's tile has no tile of its own.
        const WorkspaceUnits& units = browser_.units();
        // Without twins the state's own list is shown, shared rather than copied photo by photo.
        const bool oneTilePerPair = browser_.pairsShownAsOne() && !units.leadOf.isEmpty();
        QList<PhotoItem> tiles;
        if (oneTilePerPair) {
            // Ten photos of which three are twins leave seven tiles.
            tiles.reserve(state.photos.size() - units.leadOf.size());
            for (const PhotoItem& photo : state.photos) {
                if (!units.isTwin(photo.path))
                    tiles << photo;
            }
        }
        const QList<PhotoItem>& shown = oneTilePerPair ? tiles : state.photos;
        photos_.showPhotos(shown, browser_.pairsShownAsOne() ? units.kindLabels : QHash<QString, QString>{});
        // Holding this reference makes a later write to the state's list detach from it, so
        // isSharedWith tells a changed list from an unchanged one without comparing photos.
        shownPhotos_ = state.photos;
        // Counted over the tiles, so a RAW and its picture count once and only the isSelected of
        // the photo that leads the tile matters. Three selected pairs shown as one give 3 of 3,
        // not 6 of 6.
        selectedCount_ = int(std::count_if(shown.cbegin(), shown.cend(),
                                           [](const PhotoItem& photo) { return photo.isSelected; }));
        tileCount_ = int(shown.size());
    }
    photoCount_ = tileCount_;
    isDragging_ = state.isDragging;
    errorMessage_ = state.errorMessage.value_or(QString());
}

// Leaves the grid geometry alone: a caller that may have changed the grid size has to compute it
// again afterwards.
void MainScreenModel::rebuildSettings()
{
    const AppSettingsState& state = settings_.state();
    isGridView_ = state.photoViewMode == PhotoViewMode::grid;
    gridSize_ = state.photoGridSize;
    showFullErrorDetails_ = state.showFullErrorDetails;
}

// Replaces the selector rows. The effective indexes point into these rows, so rebuildEffectiveIds
// has to follow before an index or a description is read.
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
    // Said once the library has been read (and kept while it is read again): an empty selector
    // then points to where items are made.
    if (state.isLoading)
        return;
    templateEmptyText_ = templates.isEmpty() ? tr("No metadata templates yet") : QString();
    conventionEmptyText_ = conventions.isEmpty() ? tr("No rename rules yet") : QString();
}

void MainScreenModel::rebuildEffectiveIds()
{
    // The holder resolves the choice against the defaults and the library; the selectors show it.
    const WorkflowSelectionState& selection = selection_.state();
    effectiveTemplateId_ = selection.effectiveTemplateId.value_or(QString());
    effectiveConventionId_ = selection.effectiveConventionId.value_or(QString());
    effectiveTemplateIndex_ = templateChoices_.indexOfId(effectiveTemplateId_);
    effectiveConventionIndex_ = conventionChoices_.indexOfId(effectiveConventionId_);
}

QString MainScreenModel::effectiveTemplateDescription() const
{
    // A negative index means that no row stands for the effective id, and the description is then
    // empty.
    return effectiveTemplateIndex_ >= 0 ? templateChoices_.rows().at(effectiveTemplateIndex_).description : QString();
}

QString MainScreenModel::effectiveConventionDescription() const
{
    return effectiveConventionIndex_ >= 0 ? conventionChoices_.rows().at(effectiveConventionIndex_).description
                                          : QString();
}

// Needs no check for an equal value: changing() finds no difference and sends no signal.
void MainScreenModel::setIsActive(bool value)
{
    changing({&activeOutputs}, [&] { isActive_ = value; });
}

void MainScreenModel::setBodyWidth(double value)
{
    if (value == bodyWidth_)
        return;
    // Only the layout depends on the size: no row, list or choice is built again.
    changing({&layoutOutputs}, [&] {
        // At a height of 800, going from 1000 to 1040 moves the panel from below to the right: its
        // width goes from 0 to 320 and its height from 220 to 0, and both are signalled along with
        // the placement. The margins stay the same and are not.
        bodyWidth_ = value;
        layout_ = MainScreenLayout::forBody(bodyWidth_, bodyHeight_);
    });
}

void MainScreenModel::setBodyHeight(double value)
{
    if (value == bodyHeight_)
        return;
    changing({&layoutOutputs}, [&] {
        bodyHeight_ = value;
        layout_ = MainScreenLayout::forBody(bodyWidth_, bodyHeight_);
    });
}

void MainScreenModel::setWindowWidth(double value)
{
    if (value == windowWidth_)
        return;
    changing({&windowOutputs}, [&] { windowWidth_ = value; });
}

// Width and height arrive separately, and each setter computes the grid with the last known value
// of the other. A resize in both directions therefore passes through one intermediate geometry.
void MainScreenModel::setPhotoAreaWidth(double value)
{
    if (value == photoAreaWidth_)
        return;
    changing({&gridOutputs}, [&] {
        photoAreaWidth_ = value;
        grid_ = gridGeometry(photoAreaWidth_, gridSize_, photoAreaHeight_);
    });
}

void MainScreenModel::setPhotoAreaHeight(double value)
{
    if (value == photoAreaHeight_)
        return;
    changing({&gridOutputs}, [&] {
        photoAreaHeight_ = value;
        grid_ = gridGeometry(photoAreaWidth_, gridSize_, photoAreaHeight_);
    });
}

// The choice as the user made it, even when its item has left the library; effectiveTemplateId
// tells what applies instead.
QString MainScreenModel::selectedTemplateId() const
{
    return selection_.state().chosenTemplateId.value_or(QString());
}

QString MainScreenModel::selectedConventionId() const
{
    return selection_.state().chosenConventionId.value_or(QString());
}

// An empty id takes the choice back. With a default "a" that is in the library, selectedTemplateId
// becomes empty and effectiveTemplateId becomes "a".
void MainScreenModel::setSelectedTemplateId(const QString& id)
{
    changing({&choiceOutputs}, [&] {
        selection_.chooseTemplate(id);
        // Reads the resolved ids directly, so the comparison is right whether or not the selection
        // has signalled.
        rebuildEffectiveIds();
    });
}

void MainScreenModel::setSelectedConventionId(const QString& id)
{
    changing({&choiceOutputs}, [&] {
        selection_.chooseConvention(id);
        rebuildEffectiveIds();
    });
}

void MainScreenModel::toggleMetadataOverlay()
{
    // Flips what is on the screen rather than the stored flag, since the layout and the workspace
    // also decide whether the overlay shows. If the flag is set while the overlay is hidden, the
    // flag stays set.
    changing({&overlayOutputs}, [&] { metadataOverlayOpen_ = !metadataOverlayShown(); });
}

QString MainScreenModel::sidePanelPlacement() const
{
    // There is no default case, so a compiler can warn about a placement added without a string
    // here.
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
    return tr("Drag images into this window or open %1 to select files.")
        .arg(currentPlatformValues().fileManagerName);
}

QString MainScreenModel::pickButtonText() const
{
    return layout_.compact ? tr("Pick") : tr("Pick Photos");
}

QString MainScreenModel::countText() const
{
    return selectionCountText(selectedCount_, photoCount_);
}

double MainScreenModel::gridSliderValue() const
{
    // The leading colons are needed: inside the class the plain name finds this method, which
    // hides the free function.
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
        // The task can outlast the messages object; the pointer is null then and the failure is
        // only logged.
        if (messages)
            messages->showText(failure);
    });
}

// Returns without waiting for the user to pick. pickPhotosAndWait does the same work for a caller
// that has to know when it ends.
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

// Only asks the settings to change. isGridView follows when their signal comes back through the
// handler in the constructor, so the view and the stored setting do not drift apart.
void MainScreenModel::showList()
{
    startDetached(settings_.setPhotoViewMode(PhotoViewMode::list));
}

void MainScreenModel::showGrid()
{
    startDetached(settings_.setPhotoViewMode(PhotoViewMode::grid));
}

// Takes the same way round through the settings, whose signal updates the size, its label and the
// grid geometry together.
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

// Takes the list by value: a coroutine keeps only a reference to a reference parameter, and the
// caller's list may be gone by the time it resumes.
QCoro::Task<void> MainScreenModel::dropFilesAndWait(QList<QUrl> urls)
{
    // Ends the drag state before the wait, otherwise the drop area would look dragged over until
    // the files are added.
    browser_.setDragging(false);
    co_await browser_.addDroppedFiles(urls);
}
