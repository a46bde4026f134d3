import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Workspace

// The focused photo (or what the selected photos share): a short summary, then the full metadata
// sorted by tag name, narrowed by a filter.
Rectangle {
    id: panel
    required property MainScreenModel model
    readonly property MetadataPanelModel details: model.panel
    // Shown over the photos: an opaque raised surface with a close button.
    property bool floating: false

    radius: 12
    color: floating ? AppTheme.colors.surfaceContainerHigh : "transparent"
    border.width: 1
    border.color: AppTheme.colors.outlineVariant

    IconActionButton {
        objectName: "closeMetadataOverlay"
        visible: panel.floating
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 6
        z: 1
        iconName: "close"
        toolTipText: qsTr("Hide metadata")
        onClicked: panel.model.toggleMetadataOverlay()
    }

    Label {
        objectName: "noFocusText"
        visible: !panel.details.hasFocusedPhoto
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: qsTr("Hover or select a photo to view full metadata.")
        color: AppTheme.colors.onSurfaceVariant
    }

    ColumnLayout {
        visible: panel.details.hasFocusedPhoto
        anchors.fill: parent
        anchors.margins: 16
        spacing: 4

        Label {
            text: qsTr("Metadata")
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: AppTheme.colors.onSurface
        }
        Label {
            objectName: "focusedFileName"
            Layout.fillWidth: true
            text: panel.details.heading
            elide: Text.ElideMiddle
            color: AppTheme.colors.onSurfaceVariant
        }
        // The values below are those of the selection before: said so until the new ones arrive
        // (unless the empty list says it already).
        Label {
            objectName: "pendingText"
            visible: panel.details.isPending && panel.details.metadataEmptyText === ""
            Layout.fillWidth: true
            text: panel.details.pendingText
            elide: Text.ElideRight
            font.italic: true
            color: AppTheme.colors.onSurfaceVariant
        }

        GridLayout {
            objectName: "metadataSummary"
            visible: summaryLines.count > 0
            Layout.fillWidth: true
            Layout.topMargin: 8
            columns: 2
            columnSpacing: 12
            rowSpacing: 4
            opacity: panel.details.isPending ? 0.4 : 1
            Repeater {
                id: summaryLines
                model: panel.details.metadataSummary
                delegate: Label {
                    required property string key
                    required property string value
                    required property int index
                    Layout.row: index
                    Layout.column: 0
                    Layout.alignment: Qt.AlignTop
                    text: key
                    font.pixelSize: 12
                    color: AppTheme.colors.onSurfaceVariant
                }
            }
            Repeater {
                model: panel.details.metadataSummary
                delegate: Label {
                    required property string value
                    required property int index
                    Layout.row: index
                    Layout.column: 1
                    Layout.fillWidth: true
                    text: value
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    color: AppTheme.colors.onSurface
                }
            }
        }

        TextField {
            objectName: "metadataFilterField"
            Layout.fillWidth: true
            Layout.topMargin: 8
            placeholderText: qsTr("Filter tags")
            text: panel.details.metadataFilter
            onTextEdited: panel.details.metadataFilter = text
            Accessible.name: qsTr("Filter tags by name or value")
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 8

            Label {
                objectName: "noMetadataText"
                visible: panel.details.metadataEmptyText !== ""
                width: parent.width
                wrapMode: Text.WordWrap
                text: panel.details.metadataEmptyText
                color: AppTheme.colors.onSurfaceVariant
            }

            ListView {
                id: metadataList
                objectName: "metadataList"
                anchors.fill: parent
                clip: true
                spacing: 12
                opacity: panel.details.isPending ? 0.4 : 1
                model: panel.details.metadataEntries
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                delegate: Column {
                    required property string key
                    required property string value
                    width: ListView.view.width - 12
                    spacing: 2
                    Label {
                        width: parent.width
                        text: parent.key
                        font.pixelSize: 11
                        elide: Text.ElideRight
                        color: AppTheme.colors.onSurfaceVariant
                    }
                    TextEdit {
                        width: parent.width
                        text: parent.value
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        font.pixelSize: 13
                        color: AppTheme.colors.onSurface
                        selectionColor: AppTheme.colors.primary
                        selectedTextColor: AppTheme.colors.onPrimary
                    }
                }
            }
        }
    }
}
