import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui

// One command's shortcut: its label, the binding, and "Change".
RowLayout {
    id: row
    property string commandTitle
    property string shortcutLabel
    signal changeRequested()

    spacing: 12

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Label {
            Layout.fillWidth: true
            text: row.commandTitle
            font.pixelSize: 15
            color: AppTheme.colors.onSurface
            elide: Text.ElideRight
        }
        Label {
            objectName: "bindingLabel"
            Layout.fillWidth: true
            text: row.shortcutLabel
            font.pixelSize: 13
            color: AppTheme.colors.onSurfaceVariant
            elide: Text.ElideRight
        }
    }
    TextActionButton {
        objectName: "changeShortcutButton"
        text: qsTr("Change")
        onClicked: row.changeRequested()
    }
}
