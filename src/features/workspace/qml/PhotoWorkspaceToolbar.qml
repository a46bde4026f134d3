import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Workspace

// Count chip, pick button, selection tools, list/grid switch and the grid-size slider; wraps
// onto further lines when narrow.
Flow {
    id: toolbar
    required property MainScreenModel model

    spacing: Metrics.spacing

    // Count chip, centred in a row of 40-high controls.
    Item {
        width: chip.width
        height: 40
        Rectangle {
            id: chip
            objectName: "countChip"
            anchors.verticalCenter: parent.verticalCenter
            height: 32
            width: chipRow.implicitWidth + 24
            radius: 8
            color: AppTheme.colors.surfaceContainerHigh
            border.width: 1
            border.color: AppTheme.colors.outlineVariant
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: Metrics.spacing
                MaterialIcon {
                    name: "photo"
                    size: 18
                    color: AppTheme.colors.primary
                    anchors.verticalCenter: parent.verticalCenter
                }
                Label {
                    objectName: "countText"
                    text: toolbar.model.countText
                    color: AppTheme.colors.onSurface
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }

    FilledButton {
        objectName: "pickButton"
        text: toolbar.model.pickButtonText
        iconName: "add_photo_alternate"
        onClicked: toolbar.model.pickPhotos()
    }

    IconActionButton {
        objectName: "selectAllButton"
        iconName: "select_all"
        toolTipText: qsTr("Select all photos")
        onClicked: toolbar.model.selectAllPhotos()
    }

    IconActionButton {
        objectName: "clearSelectionButton"
        iconName: "deselect"
        toolTipText: qsTr("Clear selection")
        onClicked: toolbar.model.clearSelection()
    }

    IconActionButton {
        objectName: "removeSelectedButton"
        iconName: "cleaning_services"
        toolTipText: qsTr("Remove selected photos")
        enabled: toolbar.model.canRemoveSelected
        onClicked: toolbar.model.removeSelectedPhotos()
    }

    // List / grid switch: two segments, the current one filled, no check mark.
    Rectangle {
        objectName: "viewModeSwitch"
        width: segments.implicitWidth
        height: 40
        radius: 20
        color: "transparent"
        border.width: 1
        border.color: AppTheme.colors.outline
        clip: true
        Row {
            id: segments
            anchors.fill: parent
            Repeater {
                model: [{ "label": QT_TR_NOOP("List"), "icon": "view_list", "grid": false },
                        { "label": QT_TR_NOOP("Grid"), "icon": "grid_view", "grid": true }]
                delegate: AbstractButton {
                    id: segment
                    required property var modelData
                    required property int index
                    readonly property bool current: toolbar.model.isGridView === modelData.grid
                    objectName: modelData.grid ? "gridSegment" : "listSegment"
                    height: 40
                    width: segmentRow.implicitWidth + 28
                    hoverEnabled: true
                    checkable: false
                    Accessible.name: qsTr("%1 view").arg(qsTr(modelData.label))
                    Accessible.checkable: true
                    Accessible.checked: current
                    onClicked: modelData.grid ? toolbar.model.showGrid() : toolbar.model.showList()
                    FocusRing {
                        anchors.margins: 3
                        cornerRadius: 6
                        shown: segment.visualFocus
                    }
                    background: Rectangle {
                        color: segment.current ? AppTheme.colors.secondaryContainer : "transparent"
                        StateLayer {
                            anchors.fill: parent
                            hovered: segment.hovered && !segment.current
                        }
                        Rectangle {
                            visible: segment.index === 1
                            width: 1
                            height: parent.height
                            color: AppTheme.colors.outline
                        }
                    }
                    contentItem: Item {
                        Row {
                            id: segmentRow
                            anchors.centerIn: parent
                            spacing: 6
                            MaterialIcon {
                                name: segment.modelData.icon
                                size: 18
                                color: segment.current ? AppTheme.colors.onSecondaryContainer
                                                       : AppTheme.colors.onSurface
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Label {
                                text: qsTr(segment.modelData.label)
                                font.pixelSize: 14
                                font.weight: Font.Medium
                                color: segment.current ? AppTheme.colors.onSecondaryContainer
                                                       : AppTheme.colors.onSurface
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                    }
                }
            }
        }
    }

    // Grid size: only in grid mode.
    Item {
        objectName: "gridSizeControl"
        visible: toolbar.model.isGridView
        width: toolbar.model.gridSizeControlWidth
        height: 40
        RowLayout {
            anchors.fill: parent
            spacing: 4
            MaterialIcon {
                name: "photo_size_select_large"
                size: 20
                color: AppTheme.colors.onSurfaceVariant
            }
            Slider {
                id: sizeSlider
                objectName: "gridSizeSlider"
                Layout.fillWidth: true
                from: toolbar.model.gridSizeMin
                to: toolbar.model.gridSizeMax
                stepSize: toolbar.model.gridSizeStep
                snapMode: Slider.SnapAlways
                Accessible.name: qsTr("Photo size")
                value: toolbar.model.gridSliderValue
                onMoved: toolbar.model.setGridSize(value)
                ToolTip {
                    parent: sizeSlider.handle
                    visible: sizeSlider.pressed
                    text: toolbar.model.gridSizeLabel
                }
            }
            Label {
                objectName: "gridSizeLabel"
                text: toolbar.model.gridSizeLabel
                font.pixelSize: 12
                color: AppTheme.colors.onSurfaceVariant
            }
        }
    }
}
