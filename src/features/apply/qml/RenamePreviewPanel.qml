import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Apply

// The framed rename preview of the selected photos, opened and closed from its header. In the
// compact layout the header's toggle sits in the apply bar, and the panel shows only while open.
Rectangle {
    id: panel
    objectName: "renamePreviewPanel"
    required property ApplyFlowModel flow
    readonly property bool headerShown: !flow.compact

    radius: 12
    color: AppTheme.colors.surfaceContainerLow
    border.width: 1
    border.color: AppTheme.colors.outlineVariant
    implicitHeight: content.implicitHeight + 20

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 10
        spacing: 6

        RowLayout {
            visible: panel.headerShown
            Layout.fillWidth: true
            spacing: 10
            MaterialIcon {
                name: "drive_file_rename_outline"
                color: AppTheme.colors.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label {
                    text: qsTr("Rename Preview")
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: AppTheme.colors.onSurface
                }
                Label {
                    objectName: "previewSubtitle"
                    text: panel.flow.previewSubtitle
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 12
                    color: AppTheme.colors.onSurfaceVariant
                    Layout.fillWidth: true
                }
            }
            TextActionButton {
                objectName: "previewToggle"
                text: panel.flow.previewToggleText
                iconName: panel.flow.previewToggleIcon
                iconAfterText: true
                onClicked: panel.flow.togglePreview()
            }
        }

        Item {
            id: body
            Layout.fillWidth: true
            Layout.preferredHeight: panel.flow.previewExpanded ? bodyContent.implicitHeight : 0
            clip: true
            opacity: panel.flow.previewExpanded ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 180 } }
            Behavior on Layout.preferredHeight { NumberAnimation { duration: 180 } }

            ColumnLayout {
                id: bodyContent
                width: parent.width
                spacing: 4

                Label {
                    objectName: "previewEmpty"
                    visible: panel.flow.selectedCount === 0
                    text: qsTr("No selected photos yet.")
                    color: AppTheme.colors.onSurfaceVariant
                    font.pixelSize: 13
                }
                ListView {
                    id: rows
                    objectName: "previewList"
                    visible: panel.flow.selectedCount > 0
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.min(contentHeight,
                                                     panel.flow.previewListMaxHeight)
                    clip: true
                    model: panel.flow.previewRows
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {
                        policy: rows.count >= 5 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                    }
                    delegate: Column {
                        width: rows.width - 12
                        required property string fileName
                        required property string newName
                        required property string note
                        required property int index
                        Rectangle {
                            visible: index > 0
                            width: parent.width
                            height: 1
                            color: AppTheme.colors.outlineVariant
                            opacity: 0.6
                        }
                        PreviewRow {
                            width: parent.width
                            fileName: parent.fileName
                            newName: parent.newName
                            note: parent.note
                        }
                    }
                }
                Label {
                    objectName: "previewCounterWarning"
                    visible: text !== ""
                    text: panel.flow.counterWarning
                    wrapMode: Text.WordWrap
                    color: AppTheme.colors.error
                    font.pixelSize: 12
                    Layout.fillWidth: true
                }
                Label {
                    objectName: "previewMoreFiles"
                    visible: panel.flow.moreFilesText !== ""
                    text: panel.flow.moreFilesText
                    color: AppTheme.colors.onSurfaceVariant
                    font.pixelSize: 12
                }
            }
        }
    }
}
