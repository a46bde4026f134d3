/*
 * Size arithmetic for the main screen, with nothing kept between calls. forBody picks the margins
 * and the metadata panel's place from the body size, and gridGeometry turns the photo area and the
 * wanted tile size into columns and tiles. The label and slider functions first bring a stored
 * size into the slider's range.
 */
#include "features/workspace/presentation/main_screen_layout.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>

MainScreenLayout MainScreenLayout::forBody(double width, double height)
{
    MainScreenLayout layout;
    layout.compact = width < 820 || height < 680;
    layout.outerMargin = layout.compact ? 8 : 12;
    layout.sectionGap = layout.compact ? 6 : 10;
    // Width decides first: 1000 by 800 gets the panel below, 1000 by 700 gets none, and 1040 by
    // 700 gets 320 at the right.
    if (width >= 1040) {
        layout.sidePanel = SidePanelPlacement::right;
        layout.sidePanelWidth = width >= 1280 ? 380 : 320;
    } else if (height >= 760) {
        layout.sidePanel = SidePanelPlacement::below;
        layout.sidePanelHeight = 220;
    }
    return layout;
}

QString gridSizeLabel(double size)
{
    static const char* const labels[]{QT_TRANSLATE_NOOP("MainScreen", "Small"),
                                      QT_TRANSLATE_NOOP("MainScreen", "Small+"),
                                      QT_TRANSLATE_NOOP("MainScreen", "Medium"),
                                      QT_TRANSLATE_NOOP("MainScreen", "Large-"),
                                      QT_TRANSLATE_NOOP("MainScreen", "Large")};
    // std::clamp lets a NaN through, and converting one to int is undefined.
    if (std::isnan(size))
        size = minGridSize;
    const double step = (maxGridSize - minGridSize) / gridSizeSteps;
    // std::round rounds halves away from zero, as the labels must.
    const double index = std::round((std::clamp(size, minGridSize, maxGridSize) - minGridSize) / step);
    return QCoreApplication::translate("MainScreen", labels[int(std::clamp(index, 0.0, double(gridSizeSteps)))]);
}

double gridSliderValue(double size)
{
    return std::isnan(size) ? minGridSize : std::clamp(size, minGridSize, maxGridSize);
}

GridGeometry gridGeometry(double availableWidth, double gridSize, double availableHeight)
{
    double width = availableWidth;
    if (!std::isfinite(width))
        width = gridSize;
    width = std::max(width, 1.0);
    GridGeometry grid;
    // The lower bound gives way on a narrow area, since std::clamp needs its low end no higher
    // than its high end.
    grid.extent = std::clamp(gridSize, std::min(minGridSize, width), width);
    if (std::isfinite(availableHeight)) {
        // Two rows and the gap between them.
        const double twoRowsWidth = (availableHeight - gridSpacing) / 2 * gridTileAspect;
        grid.extent = std::min(grid.extent, std::max(twoRowsWidth, std::min(minFittedTileWidth, width)));
    }
    // Rounding up prefers one more column: a width of 1000 over a tile and gap of 210 is 4.76, so
    // 5 columns.
    grid.columns = std::max(1, int(std::ceil(width / (grid.extent + gridSpacing))));
    grid.tileWidth = (width - gridSpacing * (grid.columns - 1)) / grid.columns;
    grid.tileHeight = grid.tileWidth / gridTileAspect;
    return grid;
}
