import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui

// A card of token chips: the group's title, then one chip per token, wrapping onto further lines.
// A click takes no focus, so the pattern field keeps its cursor and selection; Tab reaches each
// chip, and Enter or Space puts its token in (the field keeps its selection meanwhile).
Rectangle {
    id: group
    required property string title
    required property var tokens
    signal tokenChosen(string token)

    objectName: "tokenGroup_" + title
    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: AppTheme.colors.surfaceContainerLow
    border.width: 1
    border.color: AppTheme.colors.outlineVariant

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 8

        Label {
            text: group.title
            font.pixelSize: 14
            font.weight: Font.Medium
            color: AppTheme.colors.onSurface
        }

        Flow {
            Layout.fillWidth: true
            spacing: 6
            Repeater {
                model: group.tokens
                delegate: Button {
                    id: chip
                    required property string modelData
                    objectName: "chip_" + modelData
                    Accessible.name: modelData
                    Accessible.description: qsTr("Inserts the token into the pattern")
                    focusPolicy: Qt.TabFocus
                    Keys.onReturnPressed: group.tokenChosen(modelData)
                    Keys.onEnterPressed: group.tokenChosen(modelData)
                    flat: true
                    implicitHeight: 32
                    leftPadding: 12
                    rightPadding: 12
                    topPadding: 0
                    bottomPadding: 0
                    text: modelData
                    font.pixelSize: 13
                    onClicked: group.tokenChosen(modelData)
                    contentItem: Label {
                        text: chip.text
                        font: chip.font
                        color: AppTheme.colors.onSurface
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        radius: 8
                        color: chip.hovered ? AppTheme.colors.surfaceContainerHighest : "transparent"
                        border.width: chip.visualFocus ? 2 : 1
                        border.color: chip.visualFocus ? AppTheme.colors.primary : AppTheme.colors.outline
                    }
                }
            }
        }
    }
}
