#pragma once

// The photo grid's tile size: kept in the settings, chosen with the main screen's slider.
namespace photo_grid {
inline constexpr double minSize = 140;
inline constexpr double maxSize = 360;
inline constexpr double defaultSize = 220;
// The slider's five stops: four steps from the smallest to the largest size.
inline constexpr int sizeSteps = 4;
// The gap between neighbouring tiles.
inline constexpr double spacing = 8;
} // namespace photo_grid
