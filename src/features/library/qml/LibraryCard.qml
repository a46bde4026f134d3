import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui

// One template or rename rule: favourite star, name, the actions menu, then the field count and
// key chips (template) or the pattern and its sample name (rule). A tap elsewhere edits it.
Rectangle {
    id: card
    required property string itemKey
    required property string name
    required property bool isFavorite
    required property bool isDefault
    required property string detail
    required property var chips
    required property string moreChip
    required property string sampleName
    property bool isRule: false

    signal favoriteToggled()
    signal actionChosen(string action)

    objectName: "card_" + name
    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.description: isDefault ? qsTr("%1, the default. Opens the editor.").arg(detail)
                                      : qsTr("%1. Opens the editor.").arg(detail)
    Accessible.onPressAction: card.actionChosen("edit")
    activeFocusOnTab: true
    Keys.onReturnPressed: card.actionChosen("edit")
    Keys.onEnterPressed: card.actionChosen("edit")
    Keys.onSpacePressed: card.actionChosen("edit")
    radius: 16
    color: AppTheme.colors.surfaceContainerLow
    border.width: 1
    border.color: AppTheme.colors.outlineVariant

    MouseArea {
        objectName: "cardArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: card.actionChosen("edit")
    }
    FocusRing { shown: card.activeFocus; cornerRadius: card.radius + 3 }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            IconActionButton {
                objectName: "favoriteButton"
                iconName: card.isFavorite ? "star" : "star_border"
                iconColor: card.isFavorite ? "#FFB300" : AppTheme.colors.onSurfaceVariant
                toolTipText: card.isFavorite ? qsTr("Remove favorite") : qsTr("Mark favorite")
                onClicked: card.favoriteToggled()
            }
            Label {
                objectName: "cardName"
                ToolTip.text: text
                ToolTip.visible: truncated && nameHover.hovered
                HoverHandler { id: nameHover }
                Layout.fillWidth: true
                text: card.name
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: AppTheme.colors.onSurface
            }
            IconActionButton {
                id: menuButton
                objectName: "moreActions"
                iconName: "more_vert"
                toolTipText: qsTr("More actions")
                onClicked: menu.open()

                Menu {
                    id: menu
                    objectName: "actionMenu"
                    y: menuButton.height
                    MenuItem { objectName: "action_edit"; Accessible.name: text; text: qsTr("Edit"); onTriggered: card.actionChosen("edit") }
                    MenuItem { objectName: "action_duplicate"; Accessible.name: text; text: qsTr("Duplicate"); onTriggered: card.actionChosen("duplicate") }
                    MenuItem { objectName: "action_export"; Accessible.name: text; text: qsTr("Export"); onTriggered: card.actionChosen("export") }
                    MenuItem { objectName: "action_setDefault"; Accessible.name: text; text: qsTr("Set as Default"); onTriggered: card.actionChosen("setDefault") }
                    MenuSeparator {}
                    MenuItem { objectName: "action_delete"; Accessible.name: text; text: qsTr("Delete"); onTriggered: card.actionChosen("delete") }
                }
            }
        }

        Label {
            objectName: "cardDetail"
            ToolTip.text: text
            ToolTip.visible: truncated && detailHover.hovered
            HoverHandler { id: detailHover }
            Layout.fillWidth: true
            Layout.leftMargin: 8
            text: card.detail
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 12
            font.family: card.isRule ? "monospace" : Qt.application.font.family
            color: AppTheme.colors.onSurfaceVariant
        }

        LibraryChip {
            visible: card.isRule && card.isDefault
            Layout.leftMargin: 8
            text: qsTr("Default")
            iconName: "check_circle"
            selected: true
        }

        Item { Layout.fillHeight: true }

        Flow {
            visible: !card.isRule
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.maximumHeight: 64
            clip: true
            spacing: 6
            LibraryChip {
                visible: card.isDefault
                text: qsTr("Default")
                iconName: "check_circle"
                selected: true
            }
            Repeater {
                model: card.chips
                LibraryChip {
                    required property string modelData
                    text: modelData
                }
            }
            LibraryChip {
                visible: card.moreChip !== ""
                text: card.moreChip
            }
        }

        Rectangle {
            visible: card.isRule
            Layout.fillWidth: true
            implicitHeight: 36
            radius: 8
            color: AppTheme.colors.surfaceContainerHighest
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                spacing: 6
                MaterialIcon {
                    name: "arrow_forward"
                    size: 16
                    color: AppTheme.colors.primary
                }
                Label {
                    objectName: "sampleName"
                    Layout.fillWidth: true
                    text: card.sampleName
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 13
                    font.weight: Font.Bold
                    color: AppTheme.colors.onSurface
                }
            }
        }
    }
}
