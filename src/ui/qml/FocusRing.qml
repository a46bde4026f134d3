import QtQuick
import Quillmar.Ui

// The keyboard-focus outline of a control: shown only when the focus came from the keyboard
// (bind `shown` to the control's visualFocus), a little outside the control's own shape.
Rectangle {
    objectName: "focusRing"
    property bool shown: false
    property real cornerRadius: height / 2

    anchors.fill: parent
    anchors.margins: -3
    radius: cornerRadius
    color: "transparent"
    border.width: 2
    border.color: AppTheme.colors.secondary
    visible: shown
}
