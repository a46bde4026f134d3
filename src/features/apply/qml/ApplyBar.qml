import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Apply

// The raised bar with the batch's progress, a status line, Cancel while a batch runs, "Undo last
// batch" while the last one can be undone, and the Apply button.
Rectangle {
    id: bar
    objectName: "applyBar"
    required property ApplyFlowModel flow
    // The History button: the screen opens the list of recorded batches.
    signal historyRequested()
    // Buttons of other tools that change photos as batches of their own, shown before History.
    property alias extraActions: extraActions.data

    radius: 12
    color: AppTheme.colors.surfaceContainerHigh
    implicitHeight: content.implicitHeight + 24

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        ProgressBar {
            objectName: "applyProgressBar"
            visible: bar.flow.progressVisible
            indeterminate: bar.flow.progressIndeterminate
            value: bar.flow.applyProgress
            Layout.fillWidth: true
        }
        // What the last batch or undo did, after its message has gone.
        Label {
            objectName: "lastOutcome"
            visible: text !== ""
            text: bar.flow.lastOutcomeText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: AppTheme.colors.onSurfaceVariant
            font.pixelSize: 13
            Layout.fillWidth: true
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Label {
                objectName: "applyStatus"
                ToolTip.text: text
                ToolTip.visible: truncated && statusHover.hovered
                HoverHandler { id: statusHover }
                text: bar.flow.statusText
                elide: Text.ElideMiddle
                maximumLineCount: 1
                color: AppTheme.colors.onSurface
                font.pixelSize: 14
                Layout.fillWidth: true
            }
            Label {
                objectName: "applyProgressCount"
                visible: text !== ""
                text: bar.flow.progressCountText
                color: AppTheme.colors.onSurfaceVariant
                font.pixelSize: 14
            }
            TextActionButton {
                objectName: "cancelBatchButton"
                visible: bar.flow.cancelVisible
                enabled: bar.flow.canCancel
                text: qsTr("Cancel")
                iconName: "close"
                onClicked: bar.flow.cancelBatch()
            }
            TextActionButton {
                objectName: "undoBatchButton"
                visible: bar.flow.undoVisible
                enabled: bar.flow.canUndo
                text: qsTr("Undo last batch")
                iconName: "undo"
                onClicked: bar.flow.undoLastBatch()
            }
            Row {
                id: extraActions
                objectName: "extraActions"
                visible: !bar.flow.isApplying
            }
            TextActionButton {
                objectName: "historyButton"
                visible: !bar.flow.isApplying
                text: qsTr("History")
                iconName: "history"
                onClicked: bar.historyRequested()
            }
            TextActionButton {
                objectName: "barPreviewToggle"
                visible: bar.flow.compact
                text: bar.flow.previewToggleText
                iconName: bar.flow.previewToggleIcon
                iconAfterText: true
                onClicked: bar.flow.togglePreview()
            }
            FilledButton {
                objectName: "applyButton"
                text: bar.flow.applyButtonText
                iconName: "checklist"
                busy: bar.flow.isApplying
                enabled: bar.flow.canApply
                onClicked: bar.flow.applySelection()
            }
        }
    }
}
