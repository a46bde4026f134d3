import QtQuick
import Quillmar.Ui

// The Material state layer: the control's content colour laid over it while hovered or pressed.
// Place it over (or as) a control's background and give it the control's states.
Rectangle {
    id: layer
    property color tint: AppTheme.colors.onSurface
    property bool hovered: false
    property bool pressed: false
    // A disabled control shows no hover.
    property bool active: true

    color: tint
    opacity: pressed ? Metrics.pressedStateOpacity : hovered && active ? Metrics.hoverStateOpacity : 0
}
