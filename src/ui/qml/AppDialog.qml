import QtQuick
import QtQuick.Controls
import Quillmar.Ui

// A modal dialog in the program's look: centred, rounded, tonal surface, title in the
// content's colour (the style's own header strip would show a second background).
Dialog {
    id: dialog
    modal: true
    anchors.centerIn: Overlay.overlay
    padding: 24
    topPadding: 16

    background: Rectangle {
        radius: 28
        color: AppTheme.colors.surfaceContainerHigh
    }

    // A dark scrim behind the dialog in every theme (the style lightens it in dark themes).
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.4)
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }

    header: Label {
        objectName: "dialogTitle"
        text: dialog.title
        visible: text !== ""
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
        elide: Text.ElideRight
        color: AppTheme.colors.onSurface
        font.pixelSize: 22
        background: Item {}
    }
}
