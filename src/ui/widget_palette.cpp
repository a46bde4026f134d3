/*
 * Maps the theme's colours onto Qt's palette roles, first for every widget state and then again
 * for the text of disabled widgets.
 */
#include "ui/widget_palette.h"

QPalette widgetPaletteFor(const ThemeColors& colors)
{
    QPalette palette;
    // Without a colour group, setColor() sets the role for Active, Inactive and Disabled alike, so
    // a window that loses focus keeps its colours.
    palette.setColor(QPalette::Window, colors.windowBackground);
    palette.setColor(QPalette::WindowText, colors.onSurface);
    palette.setColor(QPalette::Base, colors.surfaceContainerLow);
    palette.setColor(QPalette::AlternateBase, colors.surfaceContainer);
    palette.setColor(QPalette::Text, colors.onSurface);
    palette.setColor(QPalette::PlaceholderText, colors.onSurfaceVariant);
    palette.setColor(QPalette::Button, colors.surfaceContainerHigh);
    palette.setColor(QPalette::ButtonText, colors.onSurface);
    palette.setColor(QPalette::Highlight, colors.primary);
    palette.setColor(QPalette::HighlightedText, colors.onPrimary);
    palette.setColor(QPalette::ToolTipBase, colors.inverseSurface);
    palette.setColor(QPalette::ToolTipText, colors.onInverseSurface);
    palette.setColor(QPalette::Link, colors.primary);
    palette.setColor(QPalette::Light, colors.surfaceContainerHighest);
    palette.setColor(QPalette::Midlight, colors.surfaceContainerHigh);
    palette.setColor(QPalette::Mid, colors.outlineVariant);
    palette.setColor(QPalette::Dark, colors.outline);
    palette.setColor(QPalette::Shadow, colors.shadow);
    QColor disabledText = colors.onSurface;
    disabledText.setAlphaF(0.38f);
    // Has to follow the calls above, which would otherwise overwrite the Disabled group with the
    // full onSurface colour. Roles not listed here look the same when disabled.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}
