import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Apply

// History: the recorded batches, newest first (date, template and rule, photos, undone or not),
// each with Undo while it can be undone, or the reason it cannot.
AppDialog {
    id: dialog
    objectName: "batchHistoryDialog"
    required property BatchHistoryModel history
    // Asks the apply flow to undo a batch (its confirmation follows).
    signal undoRequested(string batchId)

    title: qsTr("Batch History")
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: history.refresh()

    contentItem: ColumnLayout {
        implicitWidth: 720
        implicitHeight: 400
        spacing: 12

        Label {
            visible: dialog.history.isEmpty
            text: qsTr("No batch recorded yet.")
            color: AppTheme.colors.onSurfaceVariant
            font.pixelSize: 14
        }
        ListView {
            id: list
            objectName: "historyList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            // The layout's own size comes from its items, not from implicitWidth/Height above.
            Layout.preferredWidth: 720
            Layout.preferredHeight: 400
            clip: true
            model: dialog.history.rows
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            delegate: RowLayout {
                id: row
                required property string batchId
                required property string dateText
                required property string title
                required property string countText
                required property string stateText
                required property bool canUndo
                required property string reason
                width: list.width - 14
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    Layout.bottomMargin: 6
                    spacing: 2
                    Label {
                        text: row.dateText + "  ·  " + row.title
                        elide: Text.ElideRight
                        color: AppTheme.colors.onSurface
                        font.pixelSize: 14
                        Layout.fillWidth: true
                    }
                    Label {
                        text: row.countText + "  ·  " + row.stateText
                              + (row.reason !== "" && row.stateText !== "" ? "  ·  " + row.reason : "")
                        wrapMode: Text.Wrap
                        color: AppTheme.colors.onSurfaceVariant
                        font.pixelSize: 13
                        Layout.fillWidth: true
                    }
                }
                TextActionButton {
                    objectName: "historyUndo_" + row.batchId
                    text: qsTr("Undo")
                    iconName: "undo"
                    enabled: row.canUndo
                    onClicked: {
                        dialog.close()
                        dialog.undoRequested(row.batchId)
                    }
                }
            }
        }
    }

    footer: DialogButtonBox {
        background: Item {}
        alignment: Qt.AlignRight
        rightPadding: 24
        bottomPadding: 20
        TextActionButton {
            objectName: "historyClose"
            text: qsTr("Close")
            onClicked: dialog.close()
        }
    }
}
