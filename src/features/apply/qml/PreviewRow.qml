import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Apply

// One photo in the rename preview: current name, an arrow, the new name; both halves equal.
// A note on the new name (such as a photo named by its file time) follows it in small type.
Item {
    id: row
    property string fileName
    property string newName
    property string note

    implicitHeight: 32

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        spacing: Metrics.spacing

        Label {
            objectName: "previewCurrentName"
            text: row.fileName
            elide: Text.ElideMiddle
            maximumLineCount: 1
            color: AppTheme.colors.onSurfaceVariant
            font.pixelSize: 13
            Layout.fillWidth: true
            Layout.preferredWidth: 1
        }
        MaterialIcon {
            name: "arrow_forward"
            size: 16
            color: AppTheme.colors.onSurfaceVariant
        }
        // The new name and its note share the right half, so that the arrows stay in line.
        RowLayout {
            spacing: Metrics.spacing
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Label {
                objectName: "previewNewName"
                text: row.newName
                elide: Text.ElideMiddle
                maximumLineCount: 1
                color: AppTheme.colors.onSurface
                font.pixelSize: 13
                font.weight: Font.DemiBold
                Layout.fillWidth: true
            }
            Label {
                objectName: "previewNote"
                visible: row.note !== ""
                text: row.note
                color: AppTheme.colors.onSurfaceVariant
                font.pixelSize: 11
                font.italic: true
            }
        }
    }
}
