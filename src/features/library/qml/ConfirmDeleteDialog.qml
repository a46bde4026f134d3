import QtQuick
import QtQuick.Controls
import Quillmar.Ui
import Quillmar.Library

// "Confirm delete": only "Delete" deletes; Cancel, Escape or a tap outside keep the item.
AppDialog {
    id: dialog
    objectName: "confirmDeleteDialog"
    required property LibraryQmlDialogs dialogs
    property bool answered: false

    title: qsTr("Confirm delete")
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    function answer(confirmed) {
        if (answered)
            return
        answered = true
        dialog.dialogs.answerDelete(confirmed)
        close()
    }

    Connections {
        target: dialog.dialogs
        function onDeleteRequested() {
            dialog.answered = false
            dialog.open()
        }
    }
    onClosed: answer(false)

    contentItem: Label {
        objectName: "deleteMessage"
        text: dialog.dialogs.deleteMessage
        wrapMode: Text.Wrap
        color: AppTheme.colors.onSurfaceVariant
        font.pixelSize: 14
    }

    footer: DialogButtonBox {
        background: Item {}
        alignment: Qt.AlignRight
        leftPadding: 24
        rightPadding: 24
        bottomPadding: 20
        TextActionButton {
            objectName: "deleteCancel"
            text: qsTr("Cancel")
            onClicked: dialog.answer(false)
        }
        FilledButton {
            objectName: "deleteConfirm"
            text: qsTr("Delete")
            onClicked: dialog.answer(true)
        }
    }
}
