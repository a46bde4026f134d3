import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillmar.Ui

// A Material 3 filled button: a pill in the primary colour with an optional leading icon.
Button {
    id: control
    Accessible.name: text
    property string iconName
    property bool busy: false
    property color fillColor: AppTheme.colors.primary
    property color labelColor: AppTheme.colors.onPrimary

    implicitHeight: 40
    leftPadding: iconName !== "" || busy ? 16 : 24
    rightPadding: 24
    font.pixelSize: 14
    font.weight: Font.Medium

    contentItem: Row {
        spacing: Metrics.spacing
        BusyIndicator {
            visible: control.busy
            running: control.busy
            width: 18
            height: 18
            anchors.verticalCenter: parent.verticalCenter
            Material.accent: control.labelColor
        }
        MaterialIcon {
            visible: control.iconName !== "" && !control.busy
            name: control.iconName
            size: 18
            color: label.color
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            id: label
            text: control.text
            font: control.font
            color: control.enabled ? control.labelColor
                                   : Qt.rgba(AppTheme.colors.onSurface.r, AppTheme.colors.onSurface.g,
                                             AppTheme.colors.onSurface.b, 0.38)
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 40
        radius: height / 2
        color: control.enabled ? control.fillColor
                               : Qt.rgba(AppTheme.colors.onSurface.r, AppTheme.colors.onSurface.g,
                                         AppTheme.colors.onSurface.b, 0.12)
        StateLayer {
            anchors.fill: parent
            radius: parent.radius
            tint: control.labelColor
            hovered: control.hovered
            pressed: control.pressed
            active: control.enabled
        }
    }

    FocusRing { shown: control.visualFocus }
}
