import QtQuick
import QtQuick.Controls
import Quillmar.Ui

// A Material 3 text button: label (and optional icon) in the primary colour, no fill.
Button {
    id: control
    Accessible.name: text
    property string iconName
    property bool iconAfterText: false
    property color labelColor: AppTheme.colors.primary

    flat: true
    implicitHeight: 40
    leftPadding: 12
    rightPadding: 12
    font.pixelSize: 14
    font.weight: Font.Medium

    contentItem: Row {
        spacing: 6
        layoutDirection: control.iconAfterText ? Qt.RightToLeft : Qt.LeftToRight
        MaterialIcon {
            visible: control.iconName !== ""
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

    background: StateLayer {
        implicitWidth: 48
        implicitHeight: 40
        radius: height / 2
        tint: control.labelColor
        hovered: control.hovered
        pressed: control.pressed
        active: control.enabled
    }

    FocusRing { shown: control.visualFocus }
}
