import QtQuick
import QtQuick.Controls
import Quillmar.Ui

// A small chip: an optional icon and a short text (field keys, "Default", the item count).
Rectangle {
    id: chip
    property string text
    property string iconName
    property bool selected: false
    property bool clickable: false
    signal clicked()

    Accessible.role: clickable ? Accessible.Button : Accessible.StaticText
    Accessible.name: text
    Accessible.checkable: clickable
    Accessible.checked: selected
    Accessible.onPressAction: if (clickable) chip.clicked()
    activeFocusOnTab: clickable
    Keys.onSpacePressed: if (clickable) chip.clicked()
    Keys.onReturnPressed: if (clickable) chip.clicked()
    implicitWidth: row.implicitWidth + 20
    implicitHeight: 28
    radius: 8
    color: selected ? AppTheme.colors.secondaryContainer : "transparent"
    border.width: selected ? 0 : 1
    border.color: AppTheme.colors.outlineVariant

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        MaterialIcon {
            visible: chip.iconName !== ""
            name: chip.iconName
            size: 16
            color: chip.selected ? AppTheme.colors.onSecondaryContainer : AppTheme.colors.onSurfaceVariant
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            text: chip.text
            font.pixelSize: 12
            color: chip.selected ? AppTheme.colors.onSecondaryContainer : AppTheme.colors.onSurfaceVariant
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: chip.clickable
        cursorShape: chip.clickable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: chip.clicked()
    }
    FocusRing { shown: chip.activeFocus; cornerRadius: chip.radius + 3 }
}
