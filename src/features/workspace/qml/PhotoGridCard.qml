import QtQuick
import QtQuick.Controls
import Quillmar.Ui
import Quillmar.Workspace

// One grid tile: the photo cropped to fill the upper part, the file name below, a check mark when
// selected.
Rectangle {
    id: card
    required property MainScreenModel screenModel
    required property string path
    required property string fileName
    required property bool isSelected
    required property url thumbnailSource
    required property bool hasMetadata
    required property string unitLabel
    required property int index
    // The photo the arrow keys are on while the photos have the keyboard focus.
    property bool keyboardCurrent: false

    objectName: "photoCard:" + fileName
    Accessible.role: Accessible.ListItem
    Accessible.name: unitLabel ? fileName + " (" + unitLabel + ")" : fileName
    Accessible.selectable: true
    Accessible.selected: isSelected
    radius: 12
    color: AppTheme.colors.surfaceContainerLow
    border.width: isSelected ? 2 : 1
    border.color: isSelected ? AppTheme.colors.primary : AppTheme.colors.outlineVariant

    PhotoPreview {
        id: preview
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: nameLabel.top
        anchors.margins: 6
        anchors.bottomMargin: 2
        source: card.thumbnailSource
    }

    // The same mark as a selected list row, on a disc so that it shows on any photo.
    Rectangle {
        objectName: "selectedMark"
        visible: card.isSelected
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 10
        width: 26
        height: 26
        radius: 13
        color: AppTheme.colors.surface
        MaterialIcon {
            anchors.centerIn: parent
            name: "check_circle"
            size: 24
            color: AppTheme.colors.primary
        }
    }

    UnitMark {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 10
        text: card.unitLabel
    }

    Label {
        id: nameLabel
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        anchors.bottomMargin: 6
        height: Math.ceil(fontMetrics.height * 1.4)
        text: card.fileName
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // One line, cut in the middle so that the extension stays in sight.
        elide: Text.ElideMiddle
        font.pixelSize: 12
        // Muted until the photo's metadata has been read.
        color: card.hasMetadata ? AppTheme.colors.onSurface : AppTheme.colors.onSurfaceVariant
        FontMetrics { id: fontMetrics; font: nameLabel.font }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onEntered: card.screenModel.focusPhoto(card.path)
        onClicked: mouse => {
            // The photos take the keyboard: the arrows go on from the photo clicked.
            const view = card.GridView.view
            if (view) {
                view.currentIndex = card.index
                view.forceActiveFocus(Qt.MouseFocusReason)
            }
            if (mouse.modifiers & Qt.ShiftModifier)
                card.screenModel.selectRangeTo(card.path)
            else
                card.screenModel.toggleSelection(card.path)
        }
    }

    FocusRing {
        anchors.margins: -2
        cornerRadius: parent.radius + 2
        shown: parent.keyboardCurrent
    }
}
