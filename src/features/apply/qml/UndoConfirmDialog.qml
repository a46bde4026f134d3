import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Apply

// "Undo Last Batch": which batch, and every photo with the name it gets back and what of its
// metadata is restored. Only "Undo" starts it; Cancel has the focus, so Enter alone undoes
// nothing, and Escape or a click outside refuse too.
AppDialog {
    id: dialog
    objectName: "undoConfirmDialog"
    required property ApplyQmlDialogs dialogs
    property bool answered: false

    title: qsTr("Undo Last Batch")
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    function answer(accepted) {
        if (answered)
            return
        answered = true
        dialog.dialogs.answerUndo(accepted)
        close()
    }

    Connections {
        target: dialog.dialogs
        function onUndoConfirmationRequested() {
            dialog.answered = false
            dialog.open()
        }
    }
    onClosed: answer(false)
    onOpened: refuse.forceActiveFocus(Qt.TabFocusReason)

    contentItem: ColumnLayout {
        implicitWidth: 720
        implicitHeight: 380
        spacing: 12

        Label {
            objectName: "undoMessage"
            text: dialog.dialogs.undoMessage
            wrapMode: Text.Wrap
            color: AppTheme.colors.onSurfaceVariant
            font.pixelSize: 14
            Layout.fillWidth: true
        }
        Label {
            text: qsTr("Names and metadata to restore")
            color: AppTheme.colors.onSurface
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
        ListView {
            id: rows
            objectName: "undoList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: 260
            clip: true
            model: dialog.dialogs.undoRows
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: rows.count > 7 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }
            delegate: Column {
                required property string fileName
                required property string newName
                required property string note
                required property int index
                width: rows.width - 14
                Rectangle {
                    visible: index > 0
                    width: parent.width
                    height: 1
                    color: AppTheme.colors.outlineVariant
                }
                PreviewRow {
                    width: parent.width
                    fileName: parent.fileName
                    newName: parent.newName
                    note: parent.note
                }
            }
        }
    }

    footer: DialogButtonBox {
        background: Item {}
        alignment: Qt.AlignRight
        leftPadding: 24
        rightPadding: 24
        bottomPadding: 20
        TextActionButton {
            id: refuse
            objectName: "undoCancel"
            text: qsTr("Cancel")
            onClicked: dialog.answer(false)
            Keys.onReturnPressed: dialog.answer(false)
            Keys.onEnterPressed: dialog.answer(false)
        }
        FilledButton {
            objectName: "undoAccept"
            text: qsTr("Undo")
            iconName: "undo"
            onClicked: dialog.answer(true)
            Keys.onReturnPressed: dialog.answer(true)
            Keys.onEnterPressed: dialog.answer(true)
        }
    }
}
