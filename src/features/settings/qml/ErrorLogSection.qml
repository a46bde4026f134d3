import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Settings

// The error log, collapsed at first: its title counts the entries; opened, it lists them newest
// first (each line selectable) above "Copy Error Log" and "Clear Log".
ColumnLayout {
    id: section
    required property SettingsScreenModel model
    property bool expanded: false

    spacing: 8

    ItemDelegate {
        objectName: "errorLogHeader"
        Accessible.name: section.model.errorLogTitle
        Layout.fillWidth: true
        padding: 0
        onClicked: section.expanded = !section.expanded
        contentItem: RowLayout {
            spacing: 12
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "errorLogTitle"
                    Layout.fillWidth: true
                    text: section.model.errorLogTitle
                    font.pixelSize: 15
                    color: AppTheme.colors.onSurface
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("The app keeps the last 20.")
                    font.pixelSize: 13
                    color: AppTheme.colors.onSurfaceVariant
                }
            }
            MaterialIcon {
                name: section.expanded ? "expand_less" : "expand_more"
                color: AppTheme.colors.onSurfaceVariant
            }
        }
    }

    Label {
        objectName: "noErrorsLabel"
        visible: section.expanded && !section.model.hasErrors
        text: qsTr("No errors logged yet.")
        color: AppTheme.colors.onSurfaceVariant
    }

    Rectangle {
        visible: section.expanded && section.model.hasErrors
        Layout.fillWidth: true
        Layout.preferredHeight: 220
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: AppTheme.colors.outlineVariant

        ListView {
            id: entries
            objectName: "errorLogList"
            anchors.fill: parent
            anchors.margins: 1
            clip: true
            model: section.model.errorLog
            ScrollBar.vertical: ScrollBar {
                objectName: "errorLogScrollBar"
                policy: entries.count > 4 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }
            delegate: Column {
                required property string modelData
                required property int index
                width: ListView.view.width
                Rectangle {
                    visible: index > 0
                    width: parent.width
                    height: 1
                    color: AppTheme.colors.outlineVariant
                }
                TextEdit {
                    width: parent.width - 16
                    x: 8
                    topPadding: 6
                    bottomPadding: 6
                    text: modelData
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: 12
                    font.family: "monospace"
                    color: AppTheme.colors.onSurface
                    selectionColor: AppTheme.colors.primary
                    selectedTextColor: AppTheme.colors.onPrimary
                }
            }
        }
    }

    Flow {
        visible: section.expanded
        Layout.fillWidth: true
        spacing: 8
        TextActionButton {
            objectName: "copyErrorLogButton"
            text: qsTr("Copy Error Log")
            iconName: "content_copy"
            enabled: section.model.hasErrors
            onClicked: section.model.copyErrorLog()
        }
        TextActionButton {
            objectName: "clearErrorLogButton"
            text: qsTr("Clear Log")
            iconName: "clear"
            enabled: section.model.hasErrors
            onClicked: section.model.clearErrorLog()
        }
    }
}
