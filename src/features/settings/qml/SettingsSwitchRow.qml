import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui

// A title and a subtitle with a switch at the end; `toggled` reports the user's change.
RowLayout {
    id: row
    property string title
    property string subtitle
    property bool checked
    signal toggled(bool checked)

    spacing: 12

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Label {
            Layout.fillWidth: true
            text: row.title
            font.pixelSize: 15
            color: AppTheme.colors.onSurface
            wrapMode: Text.Wrap
        }
        Label {
            Layout.fillWidth: true
            text: row.subtitle
            font.pixelSize: 13
            color: AppTheme.colors.onSurfaceVariant
            wrapMode: Text.Wrap
        }
    }
    Switch {
        id: toggle
        objectName: "switch"
        Accessible.name: row.title
        Accessible.description: row.subtitle
        checked: row.checked
        onToggled: {
            row.toggled(checked)
            checked = Qt.binding(() => row.checked)
        }
    }
}
