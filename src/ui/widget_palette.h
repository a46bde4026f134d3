#pragma once

#include "ui/theme_palette.h"

#include <QPalette>

// The palette of the program's widget windows (the file dialogs) in the window's theme, so that a
// dialog opened from a dark window is dark too.
QPalette widgetPaletteFor(const ThemeColors& colors);
