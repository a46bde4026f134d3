#pragma once

#include "features/workspace/presentation/main_screen_layout.h"
#include "features/workspace/presentation/metadata_panel_model.h"
#include "features/workspace/presentation/photo_list_model.h"
#include "features/workspace/presentation/workflow_choice_list_model.h"
#include "models/photo_item.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>

#include <functional>
#include <initializer_list>
#include <limits>
#include <QtQml/qqmlregistration.h>

class PhotoBrowserController;
class AppSettingsController;
class LibraryCatalogController;
class WorkflowSelectionController;
class TransientMessages;
struct PhotoBrowserState;

// The main screen's presentation model: the screen's own state (the template and rename rule
// chosen in its selectors), every value the screen derives from the photo browser, the settings
// and the library catalogue, and the operations its controls call. Rebuilt from the holders on
// each of their changes; every output has its own notify signal.
class MainScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the shell with the holders it reads")

    // Inputs.
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)
    Q_PROPERTY(double bodyWidth READ bodyWidth WRITE setBodyWidth NOTIFY bodyWidthChanged)
    Q_PROPERTY(double bodyHeight READ bodyHeight WRITE setBodyHeight NOTIFY bodyHeightChanged)
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY windowWidthChanged)
    Q_PROPERTY(double photoAreaWidth READ photoAreaWidth WRITE setPhotoAreaWidth NOTIFY photoAreaWidthChanged)
    Q_PROPERTY(double photoAreaHeight READ photoAreaHeight WRITE setPhotoAreaHeight NOTIFY photoAreaHeightChanged)

    // Screen state: "" stands for no choice.
    Q_PROPERTY(QString selectedTemplateId READ selectedTemplateId WRITE setSelectedTemplateId NOTIFY selectedTemplateIdChanged)
    Q_PROPERTY(QString selectedConventionId READ selectedConventionId WRITE setSelectedConventionId NOTIFY selectedConventionIdChanged)

    // Layout of the body.
    Q_PROPERTY(bool compact READ compact NOTIFY compactChanged)
    Q_PROPERTY(QString sidePanelPlacement READ sidePanelPlacement NOTIFY sidePanelPlacementChanged)
    Q_PROPERTY(double sidePanelWidth READ sidePanelWidth NOTIFY sidePanelWidthChanged)
    Q_PROPERTY(double sidePanelHeight READ sidePanelHeight NOTIFY sidePanelHeightChanged)
    // Too small a window for the panel beside or below the photos: it opens over them instead,
    // from a toolbar button.
    Q_PROPERTY(bool metadataOverlayAvailable READ metadataOverlayAvailable NOTIFY metadataOverlayAvailableChanged)
    Q_PROPERTY(bool metadataOverlayShown READ metadataOverlayShown NOTIFY metadataOverlayShownChanged)
    Q_PROPERTY(double outerMargin READ outerMargin NOTIFY outerMarginChanged)
    Q_PROPERTY(double sectionGap READ sectionGap NOTIFY sectionGapChanged)
    Q_PROPERTY(QString pickButtonText READ pickButtonText NOTIFY pickButtonTextChanged)
    // The empty screen's hint, naming this system's file manager.
    Q_PROPERTY(QString emptyHintText READ emptyHintText CONSTANT)
    Q_PROPERTY(double gridSizeControlWidth READ gridSizeControlWidth NOTIFY gridSizeControlWidthChanged)
    Q_PROPERTY(double listThumbnailSize READ listThumbnailSize NOTIFY listThumbnailSizeChanged)
    Q_PROPERTY(double listRowMinHeight READ listRowMinHeight NOTIFY listRowMinHeightChanged)

    // The photo grid for photoAreaWidth.
    Q_PROPERTY(double gridExtent READ gridExtent NOTIFY gridExtentChanged)
    Q_PROPERTY(int gridColumns READ gridColumns NOTIFY gridColumnsChanged)
    Q_PROPERTY(double gridTileWidth READ gridTileWidth NOTIFY gridTileWidthChanged)
    Q_PROPERTY(double gridTileHeight READ gridTileHeight NOTIFY gridTileHeightChanged)

    // Workspace and toolbar.
    Q_PROPERTY(PhotoListModel* photos READ photos CONSTANT)
    Q_PROPERTY(bool hasPhotos READ hasPhotos NOTIFY hasPhotosChanged)
    Q_PROPERTY(int photoCount READ photoCount NOTIFY photoCountChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectedCountChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY countTextChanged)
    Q_PROPERTY(bool canRemoveSelected READ canRemoveSelected NOTIFY canRemoveSelectedChanged)
    Q_PROPERTY(bool isGridView READ isGridView NOTIFY isGridViewChanged)
    Q_PROPERTY(double gridSize READ gridSize NOTIFY gridSizeChanged)
    // The grid-size slider's range and step, and the gap between tiles.
    Q_PROPERTY(double gridSizeMin READ gridSizeMin CONSTANT)
    Q_PROPERTY(double gridSizeMax READ gridSizeMax CONSTANT)
    Q_PROPERTY(double gridSizeStep READ gridSizeStep CONSTANT)
    Q_PROPERTY(double gridSpacing READ gridSpacing CONSTANT)
    Q_PROPERTY(double gridSliderValue READ gridSliderValue NOTIFY gridSliderValueChanged)
    Q_PROPERTY(QString gridSizeLabel READ gridSizeLabel NOTIFY gridSizeLabelChanged)
    Q_PROPERTY(bool isDragging READ isDragging NOTIFY isDraggingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY hasErrorChanged)
    Q_PROPERTY(bool showFullErrorDetails READ showFullErrorDetails NOTIFY showFullErrorDetailsChanged)

    // Workflow bar.
    Q_PROPERTY(WorkflowChoiceListModel* templateChoices READ templateChoices CONSTANT)
    Q_PROPERTY(WorkflowChoiceListModel* conventionChoices READ conventionChoices CONSTANT)
    Q_PROPERTY(QString effectiveTemplateId READ effectiveTemplateId NOTIFY effectiveTemplateIdChanged)
    Q_PROPERTY(QString effectiveConventionId READ effectiveConventionId NOTIFY effectiveConventionIdChanged)
    Q_PROPERTY(int effectiveTemplateIndex READ effectiveTemplateIndex NOTIFY effectiveTemplateIndexChanged)
    Q_PROPERTY(int effectiveConventionIndex READ effectiveConventionIndex NOTIFY effectiveConventionIndexChanged)
    // What the chosen template / rule holds, shown under its name; empty without a choice.
    Q_PROPERTY(QString effectiveTemplateDescription READ effectiveTemplateDescription NOTIFY effectiveTemplateDescriptionChanged)
    Q_PROPERTY(QString effectiveConventionDescription READ effectiveConventionDescription NOTIFY effectiveConventionDescriptionChanged)
    // What an empty selector says (it points to the Workflows page); empty while it has items.
    Q_PROPERTY(QString templateEmptyText READ templateEmptyText NOTIFY templateEmptyTextChanged)
    Q_PROPERTY(QString conventionEmptyText READ conventionEmptyText NOTIFY conventionEmptyTextChanged)

    // The metadata panel: the focused photo's (or the selection's) metadata.
    Q_PROPERTY(MetadataPanelModel* panel READ panel CONSTANT)

public:
    // The holders the screen reads.
    struct Sources {
        PhotoBrowserController& browser;
        AppSettingsController& settings;
        LibraryCatalogController& catalog;
        WorkflowSelectionController& selection;
    };
    // A failure of an operation started without waiting is shown in `messages`.
    MainScreenModel(Sources sources, TransientMessages& messages, QObject* parent = nullptr);

    bool isActive() const { return isActive_; }
    void setIsActive(bool value);
    double bodyWidth() const { return bodyWidth_; }
    void setBodyWidth(double value);
    double bodyHeight() const { return bodyHeight_; }
    void setBodyHeight(double value);
    double windowWidth() const { return windowWidth_; }
    void setWindowWidth(double value);
    double photoAreaWidth() const { return photoAreaWidth_; }
    double photoAreaHeight() const { return photoAreaHeight_; }
    void setPhotoAreaWidth(double value);
    void setPhotoAreaHeight(double value);
    QString selectedTemplateId() const;
    void setSelectedTemplateId(const QString& id);
    QString selectedConventionId() const;
    void setSelectedConventionId(const QString& id);

    bool compact() const { return layout_.compact; }
    QString sidePanelPlacement() const;
    double sidePanelWidth() const { return layout_.sidePanelWidth; }
    double sidePanelHeight() const { return layout_.sidePanelHeight; }
    bool metadataOverlayAvailable() const { return layout_.sidePanel == SidePanelPlacement::none && hasPhotos(); }
    bool metadataOverlayShown() const { return metadataOverlayAvailable() && metadataOverlayOpen_; }
    double outerMargin() const { return layout_.outerMargin; }
    double sectionGap() const { return layout_.sectionGap; }
    QString pickButtonText() const;
    static QString emptyHintText();
    double gridSizeControlWidth() const { return layout_.compact ? 170 : 230; }
    double listThumbnailSize() const { return windowWidth_ < narrowWindowWidth ? 44 : 56; }
    double listRowMinHeight() const { return windowWidth_ < narrowWindowWidth ? 56 : 68; }

    double gridExtent() const { return grid_.extent; }
    int gridColumns() const { return grid_.columns; }
    double gridTileWidth() const { return grid_.tileWidth; }
    double gridTileHeight() const { return grid_.tileHeight; }

    PhotoListModel* photos() { return &photos_; }
    bool hasPhotos() const { return photoCount_ > 0; }
    int photoCount() const { return photoCount_; }
    int selectedCount() const { return selectedCount_; }
    QString countText() const;
    bool canRemoveSelected() const { return selectedCount_ > 0; }
    bool isGridView() const { return isGridView_; }
    double gridSize() const { return gridSize_; }
    double gridSizeMin() const { return minGridSize; }
    double gridSizeMax() const { return maxGridSize; }
    double gridSizeStep() const { return (maxGridSize - minGridSize) / gridSizeSteps; }
    double gridSpacing() const { return ::gridSpacing; }
    double gridSliderValue() const;
    QString gridSizeLabel() const;
    bool isDragging() const { return isDragging_; }
    QString errorMessage() const { return errorMessage_; }
    bool hasError() const { return !errorMessage_.isEmpty(); }
    bool showFullErrorDetails() const { return showFullErrorDetails_; }

    WorkflowChoiceListModel* templateChoices() { return &templateChoices_; }
    WorkflowChoiceListModel* conventionChoices() { return &conventionChoices_; }
    QString effectiveTemplateId() const { return effectiveTemplateId_; }
    QString effectiveConventionId() const { return effectiveConventionId_; }
    int effectiveTemplateIndex() const { return effectiveTemplateIndex_; }
    int effectiveConventionIndex() const { return effectiveConventionIndex_; }
    QString effectiveTemplateDescription() const;
    QString effectiveConventionDescription() const;
    QString templateEmptyText() const { return templateEmptyText_; }
    QString conventionEmptyText() const { return conventionEmptyText_; }

    MetadataPanelModel* panel() { return &panel_; }

    // Operations of the controls. The asynchronous ones start and return at once; the
    // Task-returning forms are there for callers (tests) that wait for the end.
    Q_INVOKABLE void pickPhotos();
    QCoro::Task<void> pickPhotosAndWait();
    Q_INVOKABLE void selectAllPhotos();
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE void removeSelectedPhotos();
    Q_INVOKABLE void dismissError();
    // Opens or closes the metadata overlay; the choice is kept while the window is too small.
    Q_INVOKABLE void toggleMetadataOverlay();
    Q_INVOKABLE void focusPhoto(const QString& path);
    Q_INVOKABLE void toggleSelection(const QString& path);
    // Shift+click: selects every photo from the last clicked one to this one.
    Q_INVOKABLE void selectRangeTo(const QString& path);
    Q_INVOKABLE void showList();
    Q_INVOKABLE void showGrid();
    Q_INVOKABLE void setGridSize(double size);
    Q_INVOKABLE void setDragging(bool dragging);
    // Files dropped on the workspace: turns the drag frame off, then adds what can be added.
    Q_INVOKABLE void dropFiles(const QList<QUrl>& urls);
    QCoro::Task<void> dropFilesAndWait(QList<QUrl> urls);

signals:
    void isActiveChanged();
    void bodyWidthChanged();
    void bodyHeightChanged();
    void windowWidthChanged();
    void photoAreaWidthChanged();
    void photoAreaHeightChanged();
    void selectedTemplateIdChanged();
    void selectedConventionIdChanged();
    void compactChanged();
    void sidePanelPlacementChanged();
    void sidePanelWidthChanged();
    void sidePanelHeightChanged();
    void metadataOverlayAvailableChanged();
    void metadataOverlayShownChanged();
    void outerMarginChanged();
    void sectionGapChanged();
    void pickButtonTextChanged();
    void gridSizeControlWidthChanged();
    void listThumbnailSizeChanged();
    void listRowMinHeightChanged();
    void gridExtentChanged();
    void gridColumnsChanged();
    void gridTileWidthChanged();
    void gridTileHeightChanged();
    void hasPhotosChanged();
    void photoCountChanged();
    void selectedCountChanged();
    void countTextChanged();
    void canRemoveSelectedChanged();
    void isGridViewChanged();
    void gridSizeChanged();
    void gridSliderValueChanged();
    void gridSizeLabelChanged();
    void isDraggingChanged();
    void errorMessageChanged();
    void hasErrorChanged();
    void showFullErrorDetailsChanged();
    void effectiveTemplateIdChanged();
    void effectiveConventionIdChanged();
    void effectiveTemplateIndexChanged();
    void effectiveConventionIndexChanged();
    void effectiveTemplateDescriptionChanged();
    void effectiveConventionDescriptionChanged();
    void templateEmptyTextChanged();
    void conventionEmptyTextChanged();

private:
    // Runs a change and then emits the notify signal of every property of `outputs` (the
    // properties that kind of change can alter) whose value it changed.
    void changing(std::initializer_list<const QList<const char*>*> outputs, const std::function<void()>& change);
    void rebuild();
    void onBrowserChanged();
    void rebuildWorkspace();
    void rebuildSettings();
    void rebuildCatalog();
    void rebuildEffectiveIds();
    void startDetached(QCoro::Task<void> task);

    PhotoBrowserController& browser_;
    AppSettingsController& settings_;
    LibraryCatalogController& catalog_;
    WorkflowSelectionController& selection_;
    TransientMessages& messages_;
    // The photos the rows were last built from, and what else of the browser is shown.
    QList<PhotoItem> shownPhotos_;


    bool isActive_ = false;
    double bodyWidth_ = 0;
    double bodyHeight_ = 0;
    double windowWidth_ = 0;
    double photoAreaWidth_ = 0;
    double photoAreaHeight_ = std::numeric_limits<double>::infinity();

    MainScreenLayout layout_ = MainScreenLayout::forBody(0, 0);
    GridGeometry grid_;

    PhotoListModel photos_;
    MetadataPanelModel panel_;
    WorkflowChoiceListModel templateChoices_;
    WorkflowChoiceListModel conventionChoices_;

    int photoCount_ = 0;
    int selectedCount_ = 0;
    int tileCount_ = 0; // photos shown, a RAW and its twin once
    bool isGridView_ = true;
    bool metadataOverlayOpen_ = false;
    double gridSize_ = photo_grid::defaultSize;
    bool isDragging_ = false;
    QString errorMessage_;
    bool showFullErrorDetails_ = false;
    QString effectiveTemplateId_;
    QString effectiveConventionId_;
    int effectiveTemplateIndex_ = -1;
    int effectiveConventionIndex_ = -1;
    QString templateEmptyText_;
    QString conventionEmptyText_;
    int changeDepth_ = 0;
};
