import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Apply

// One photo in the rename preview: current name, an arrow, the new name; both halves equal.
// A note on the new name (such as a photo named by its file time, or the files renamed with it)
// follows it in small type; a long note gives way to the name and shows whole on hover.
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
        // The new name and its note share the right half, so that the arrows stay in line. The name
        // keeps its whole width while it fits; a long note gives way first.
        Item {
            id: newHalf
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            Label {
                id: newNameLabel
                objectName: "previewNewName"
                anchors.verticalCenter: parent.verticalCenter
                width: note.visible
                       ? Math.min(implicitWidth, Math.max(newHalf.width - note.implicitWidth - Metrics.spacing,
                                                          newHalf.width * 0.6))
                       : Math.min(implicitWidth, newHalf.width)
                text: row.newName
                elide: Text.ElideMiddle
                maximumLineCount: 1
                color: AppTheme.colors.onSurface
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            Label {
                id: note
                objectName: "previewNote"
                visible: row.note !== ""
                anchors.verticalCenter: parent.verticalCenter
                x: newNameLabel.width + Metrics.spacing
                width: Math.max(0, newHalf.width - x)
                text: row.note
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppTheme.colors.onSurfaceVariant
                font.pixelSize: 11
                font.italic: true

                HoverHandler { id: noteHover }
                ToolTip.visible: note.truncated && noteHover.hovered
                ToolTip.text: row.note
                ToolTip.delay: 500
            }
        }
    }
}
