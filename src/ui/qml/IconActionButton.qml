import QtQuick
import QtQuick.Controls
import Quillmar.Ui

// A round icon button with a tooltip.
ToolButton {
    id: control
    property string iconName
    property string toolTipText
    property color iconColor: AppTheme.colors.onSurfaceVariant

    implicitWidth: 40
    implicitHeight: 40
    hoverEnabled: true
    ToolTip.visible: hovered && toolTipText !== ""
    ToolTip.text: toolTipText
    ToolTip.delay: 500
    Accessible.name: toolTipText

    contentItem: MaterialIcon {
        name: control.iconName
        size: 24
        color: control.enabled ? control.iconColor
                               : Qt.rgba(AppTheme.colors.onSurface.r, AppTheme.colors.onSurface.g,
                                         AppTheme.colors.onSurface.b, 0.38)
    }

    background: StateLayer {
        implicitWidth: 40
        implicitHeight: 40
        radius: 20
        tint: control.iconColor
        hovered: control.hovered
        pressed: control.pressed
        active: control.enabled
    }

    FocusRing { shown: control.visualFocus }
}
