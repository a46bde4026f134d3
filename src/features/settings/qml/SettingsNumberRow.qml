import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui

// A title and a subtitle with a number box at the end (arrows, or typed and confirmed with Enter
// or by leaving the box); `edited` reports the user's number.
RowLayout {
    id: row
    property string title
    property string subtitle
    property int value
    property int from: 0
    property int to: 100
    signal edited(int value)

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
    SpinBox {
        id: box
        objectName: "spinBox"
        editable: true
        from: row.from
        to: row.to
        value: row.value
        Accessible.name: row.title
        onValueModified: {
            row.edited(value)
            value = Qt.binding(() => row.value)
        }
    }
}
