#pragma once

#include "models/photo_grid_size.h"

#include <QString>

#include <limits>

// Where the metadata side panel stands relative to the workspace column.
enum class SidePanelPlacement { none, right, below };

// Spacing and side-panel placement of the main screen for the body size it is given (the area
// between the title bar and the navigation bar).
struct MainScreenLayout {
    bool compact = false;
    SidePanelPlacement sidePanel = SidePanelPlacement::none;
    double sidePanelWidth = 0;   // beside the workspace; 0 otherwise
    double sidePanelHeight = 0;  // below the workspace; 0 otherwise
    double outerMargin = 12;
    double sectionGap = 10;      // vertical gap between the parts of the workspace column

    static MainScreenLayout forBody(double width, double height);
    bool operator==(const MainScreenLayout&) const = default;
};

// The window (not the body) narrower than this shows smaller list rows.
inline constexpr double narrowWindowWidth = 820;

// The grid-size slider's range and its five stops.
inline constexpr double minGridSize = photo_grid::minSize;
inline constexpr double maxGridSize = photo_grid::maxSize;
inline constexpr int gridSizeSteps = photo_grid::sizeSteps;
inline constexpr double gridSpacing = photo_grid::spacing;
inline constexpr double gridTileAspect = 0.82;  // width / height of a grid tile

// "Small", "Small+", "Medium", "Large-" or "Large" for a grid size (nearest of the five stops).
QString gridSizeLabel(double size);
// The slider position for a stored grid size (clamped into the slider's range).
double gridSliderValue(double size);

// Columns and tile size of the photo grid for the available width of the photo area.
struct GridGeometry {
    double extent = 0;      // the largest tile width asked for
    int columns = 1;
    double tileWidth = 0;   // the columns share the width equally after the gaps
    double tileHeight = 0;
    bool operator==(const GridGeometry&) const = default;
};
// An unbounded or not-a-number width stands for the grid size itself. A short photo area (a small
// window) makes the tiles smaller, down to minFittedTileWidth, so that two rows always show.
GridGeometry gridGeometry(double availableWidth, double gridSize,
                          double availableHeight = std::numeric_limits<double>::infinity());

// The smallest tile a short photo area shrinks the grid to.
inline constexpr double minFittedTileWidth = 80;
