import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Workspace
import Quillmar.Apply
import Quillmar.Timeplace

// The photo workspace: add photos, look at them as a grid or a list, select them, read the
// metadata of one, and choose the template and rename rule of the next batch.
Item {
    id: screen
    objectName: "mainScreen"

    // True while this screen's destination is the current one.
    property bool isActive: false
    // The screen's presentation, made by the shell with the holders it reads.
    required property MainScreenModel workspace
    required property ApplyFlowModel applyFlow
    required property MainScreenShortcuts shortcuts
    // Shift times and Geotag (TimePlaceTools); none leaves them out.
    property QtObject timePlace: null
    readonly property MainScreenModel model: workspace
    // The workflow bar's hint asks for the Workflows page.
    signal workflowsRequested()
    // Height at the foot of the screen that the window's message bar must leave free: the apply
    // bar, so that a message never hides the Apply button.
    readonly property real messageClearance: applyBar.visible
        ? height - workspace.outerMargin - applyBar.y + 4 : 0

    // The inputs this screen gives its models.
    Binding { target: screen.workspace; property: "isActive"; value: screen.isActive }
    Binding { target: screen.workspace; property: "bodyWidth"; value: screen.width }
    Binding { target: screen.workspace; property: "bodyHeight"; value: screen.height }
    Binding { target: screen.workspace; property: "windowWidth"; value: screen.Window.width }
    Binding { target: screen.applyFlow; property: "compact"; value: screen.workspace.compact }
    Binding { target: screen.shortcuts; property: "isActive"; value: screen.isActive }
    Binding { target: screen.shortcuts; property: "window"; value: screen.Window.window }

    ApplyConfirmDialog {
        dialogs: screen.applyFlow.dialogs
    }

    ApplyWarningsDialog {
        dialogs: screen.applyFlow.dialogs
    }

    UndoConfirmDialog {
        dialogs: screen.applyFlow.dialogs
    }

    BatchHistoryDialog {
        id: historyDialog
        history: screen.applyFlow.history
        onUndoRequested: batchId => screen.applyFlow.history.undoBatch(batchId)
    }

    InterruptedBatchDialog {
        history: screen.applyFlow.history
    }

    Item {
        id: body
        anchors.fill: parent
        anchors.margins: workspace.outerMargin

        readonly property bool panelRight: workspace.sidePanelPlacement === "right"
        readonly property bool panelBelow: workspace.sidePanelPlacement === "below"
        readonly property real panelGap: workspace.outerMargin

        DropArea {
            id: workspaceColumn
            objectName: "workspaceDropArea"
            x: 0
            y: 0
            width: body.width - (body.panelRight ? workspace.sidePanelWidth + body.panelGap : 0)
            height: body.height - (body.panelBelow ? workspace.sidePanelHeight + body.panelGap : 0)
            keys: ["text/uri-list"]

            onEntered: (drag) => {
                drag.accept(Qt.CopyAction)
                workspace.setDragging(true)
            }
            onExited: workspace.setDragging(false)
            onDropped: (drop) => {
                const urls = drop.urls
                drop.accept(Qt.CopyAction)
                workspace.dropFiles(urls)
            }

            ColumnLayout {
                id: columnContent
                anchors.fill: parent
                spacing: workspace.sectionGap

                PhotoWorkspaceToolbar {
                    objectName: "toolbar"
                    visible: workspace.hasPhotos
                    Layout.fillWidth: true
                    model: workspace
                }

                ErrorNotice {
                    objectName: "errorNoticeTop"
                    visible: workspace.hasError && workspace.hasPhotos
                    Layout.fillWidth: true
                    model: workspace
                }

                WorkflowBar {
                    objectName: "workflowBar"
                    visible: workspace.hasPhotos
                    Layout.fillWidth: true
                    model: workspace
                    onWorkflowsRequested: screen.workflowsRequested()
                }

                PhotoBrowserArea {
                    objectName: "photoArea"
                    visible: workspace.hasPhotos
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    model: workspace
                }

                RenamePreviewPanel {
                    objectName: "previewSlot"
                    flow: screen.applyFlow
                    visible: workspace.hasPhotos && (headerShown || screen.applyFlow.previewExpanded)
                    Layout.fillWidth: true
                }

                ApplyBar {
                    id: applyBar
                    objectName: "applyBarSlot"
                    flow: screen.applyFlow
                    visible: workspace.hasPhotos
                    Layout.fillWidth: true
                    onHistoryRequested: historyDialog.open()
                    extraActions: Loader {
                        objectName: "timePlaceSlot"
                        active: screen.timePlace !== null
                        sourceComponent: TimePlaceButtons {
                            tools: screen.timePlace
                            hasSelection: workspace.selectedCount > 0
                        }
                    }
                }

                EmptyImportPanel {
                    objectName: "emptyPanel"
                    visible: !workspace.hasPhotos
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    model: workspace
                }

                ErrorNotice {
                    objectName: "errorNoticeBottom"
                    visible: workspace.hasError && !workspace.hasPhotos
                    Layout.fillWidth: true
                    model: workspace
                }
            }

            // The drop frame while files are dragged over the window.
            Rectangle {
                objectName: "dropFrame"
                anchors.fill: parent
                anchors.margins: -4
                radius: 14
                color: "transparent"
                border.width: 2
                border.color: AppTheme.colors.primary
                opacity: workspace.isDragging ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 180 } }
            }
        }

        MetadataSidePanel {
            objectName: "sidePanel"
            readonly property bool overlay: workspace.metadataOverlayShown
            visible: body.panelRight || body.panelBelow || overlay
            // Over the photos, at the right edge, when the window is too small for it beside them.
            floating: overlay
            x: body.panelRight ? workspaceColumn.width + body.panelGap : overlay ? body.width - width : 0
            y: body.panelBelow ? workspaceColumn.height + body.panelGap : 0
            z: overlay ? 2 : 0
            width: body.panelRight ? workspace.sidePanelWidth : overlay ? Math.min(360, body.width) : body.width
            height: body.panelBelow ? workspace.sidePanelHeight : body.height
            model: workspace
        }
    }
}
