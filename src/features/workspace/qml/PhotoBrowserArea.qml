import QtQuick
import QtQuick.Controls
import Quillmar.Ui
import Quillmar.Workspace

// All photos of the workspace, as a grid of tiles or a list of rows.
Rectangle {
    id: area
    required property MainScreenModel model
    readonly property int padding: 8
    // More than 6 photos keep the scroll bar on screen.
    readonly property int scrollBarPolicy: model.photoCount > 6 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    // Room at the right for a permanent scroll bar, so that it never covers the photos.
    readonly property int scrollBarRoom: scrollBarPolicy === ScrollBar.AlwaysOn ? 6 : 0

    radius: 12
    color: "transparent"
    border.width: 1
    border.color: AppTheme.colors.outlineVariant

    Binding {
        target: area.model
        property: "photoAreaWidth"
        value: Math.max(1, viewport.width)
    }
    Binding {
        target: area.model
        property: "photoAreaHeight"
        value: Math.max(1, viewport.height)
    }

    Item {
        id: viewport
        anchors.fill: parent
        anchors.margins: area.padding
        anchors.rightMargin: area.padding + area.scrollBarRoom
        clip: true

        // Sized by hand: the grid is one gap wider than the viewport.
        Loader {
            id: viewLoader
            width: area.model.isGridView ? viewport.width + area.model.gridSpacing : viewport.width
            height: viewport.height
            sourceComponent: area.model.isGridView ? gridView : listView
        }
    }

    Component {
        id: gridView
        GridView {
            objectName: "photoGrid"
            // One gap more than the area: the last column's gap falls outside and is clipped.
            cellWidth: area.model.gridTileWidth + area.model.gridSpacing
            cellHeight: area.model.gridTileHeight + area.model.gridSpacing
            model: area.model.photos
            boundsBehavior: Flickable.StopAtBounds
            cacheBuffer: cellHeight * 2
            // Keyboard: Tab into the photos, arrows move, Space selects.
            activeFocusOnTab: true
            keyNavigationEnabled: true
            onCurrentItemChanged: if (activeFocus && currentItem) area.model.focusPhoto(currentItem.path)
            Keys.onSpacePressed: if (currentItem) area.model.toggleSelection(currentItem.path)
            ScrollBar.vertical: ScrollBar {
                parent: area
                width: 10
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.right: parent.right
                anchors.margins: 2
                anchors.topMargin: 12
                anchors.bottomMargin: 12
                policy: area.scrollBarPolicy
            }
            delegate: PhotoGridCard {
                screenModel: area.model
                keyboardCurrent: GridView.isCurrentItem && GridView.view.activeFocus
                width: area.model.gridTileWidth
                height: area.model.gridTileHeight
            }
        }
    }

    Component {
        id: listView
        ListView {
            objectName: "photoList"
            spacing: 6
            model: area.model.photos
            boundsBehavior: Flickable.StopAtBounds
            activeFocusOnTab: true
            keyNavigationEnabled: true
            onCurrentItemChanged: if (activeFocus && currentItem) area.model.focusPhoto(currentItem.path)
            Keys.onSpacePressed: if (currentItem) area.model.toggleSelection(currentItem.path)
            ScrollBar.vertical: ScrollBar { policy: area.scrollBarPolicy }
            delegate: PhotoListRow {
                screenModel: area.model
                keyboardCurrent: ListView.isCurrentItem && ListView.view.activeFocus
                width: ListView.view.width - 12
            }
        }
    }

    // In a window too small for the metadata panel beside or below the photos, this opens it
    // over them.
    Rectangle {
        visible: area.model.metadataOverlayAvailable
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        anchors.rightMargin: 12 + area.scrollBarRoom + 6
        width: 44
        height: 44
        radius: 22
        color: area.model.metadataOverlayShown ? AppTheme.colors.primaryContainer
                                                : AppTheme.colors.surfaceContainerHighest
        border.width: 1
        border.color: AppTheme.colors.outlineVariant
        IconActionButton {
            objectName: "metadataOverlayButton"
            anchors.centerIn: parent
            iconName: "info"
            toolTipText: area.model.metadataOverlayShown ? qsTr("Hide metadata") : qsTr("Show metadata")
            iconColor: area.model.metadataOverlayShown ? AppTheme.colors.onPrimaryContainer
                                                       : AppTheme.colors.onSurfaceVariant
            onClicked: area.model.toggleMetadataOverlay()
        }
    }
}
