import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Workspace

// One list row: a square thumbnail, the file name, a check mark when selected.
Rectangle {
    id: row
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

    objectName: "photoRow:" + fileName
    Accessible.role: Accessible.ListItem
    Accessible.name: unitLabel ? fileName + " (" + unitLabel + ")" : fileName
    Accessible.selectable: true
    Accessible.selected: isSelected
    implicitHeight: Math.max(screenModel.listRowMinHeight, content.implicitHeight + 12)
    height: implicitHeight
    radius: 12
    color: isSelected ? Qt.rgba(AppTheme.colors.primaryContainer.r, AppTheme.colors.primaryContainer.g,
                                AppTheme.colors.primaryContainer.b, 0.35)
                      : "transparent"
    border.width: isSelected ? 2 : 1
    border.color: isSelected ? AppTheme.colors.primary : AppTheme.colors.outlineVariant

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 12
        spacing: 12

        PhotoPreview {
            Layout.preferredWidth: row.screenModel.listThumbnailSize
            Layout.preferredHeight: row.screenModel.listThumbnailSize
            Layout.alignment: Qt.AlignVCenter
            source: row.thumbnailSource
            compactError: true
        }
        Label {
            Layout.fillWidth: true
            text: row.fileName
            // One line, cut in the middle so that the extension stays in sight.
            elide: Text.ElideMiddle
            // Muted until the photo's metadata has been read.
            color: row.hasMetadata ? AppTheme.colors.onSurface : AppTheme.colors.onSurfaceVariant
        }
        UnitMark {
            Layout.alignment: Qt.AlignVCenter
            text: row.unitLabel
        }
        MaterialIcon {
            objectName: "selectedMark"
            visible: row.isSelected
            name: "check_circle"
            size: 22
            color: AppTheme.colors.primary
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onEntered: row.screenModel.focusPhoto(row.path)
        onClicked: mouse => {
            // The photos take the keyboard: the arrows go on from the photo clicked.
            const view = row.ListView.view
            if (view) {
                view.currentIndex = row.index
                view.forceActiveFocus(Qt.MouseFocusReason)
            }
            if (mouse.modifiers & Qt.ShiftModifier)
                row.screenModel.selectRangeTo(row.path)
            else
                row.screenModel.toggleSelection(row.path)
        }
    }

    FocusRing {
        anchors.margins: -2
        cornerRadius: parent.radius + 2
        shown: parent.keyboardCurrent
    }
}
