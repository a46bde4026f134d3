import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Workspace

// Shown while the workspace has no photos: invites a drop or the file dialog.
Item {
    id: panel
    required property MainScreenModel model
    readonly property bool dragging: model.isDragging

    Rectangle {
        id: box
        anchors.centerIn: parent
        width: Math.min(520, panel.width)
        height: Math.min(panel.height, content.implicitHeight + 48)
        radius: 16
        color: panel.dragging ? Qt.rgba(AppTheme.colors.primaryContainer.r, AppTheme.colors.primaryContainer.g,
                                        AppTheme.colors.primaryContainer.b, 0.32)
                              : "transparent"
        border.width: panel.dragging ? 2 : 1
        border.color: panel.dragging ? AppTheme.colors.primary : AppTheme.colors.outlineVariant

        ColumnLayout {
            id: content
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: panel.model.compact ? 8 : 12

            MaterialIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "add_photo_alternate"
                size: panel.model.compact ? 48 : 64
                color: AppTheme.colors.primary
            }
            Label {
                objectName: "emptyTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: panel.dragging ? qsTr("Drop photos to import") : qsTr("Start with photos")
                font.pixelSize: panel.model.compact ? 20 : 24
                font.weight: Font.DemiBold
                color: AppTheme.colors.onSurface
                wrapMode: Text.WordWrap
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                objectName: "emptyHint"
                text: panel.model.emptyHintText
                color: AppTheme.colors.onSurfaceVariant
                wrapMode: Text.WordWrap
            }
            FilledButton {
                objectName: "emptyPickButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 4
                text: qsTr("Pick Photos")
                iconName: "folder_open"
                onClicked: panel.model.pickPhotos()
            }
        }
    }
}
