import QtQuick
import QtQuick.Controls
import Quillmar.Ui
import Quillmar.Library

// "Duplicate template" / "Duplicate rename rule": Skip, Keep Both or Replace. Escape or a tap
// outside count as Skip.
AppDialog {
    id: dialog
    objectName: "importConflictDialog"
    required property LibraryQmlDialogs dialogs
    property bool answered: false

    title: dialog.dialogs.conflictTitle
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    function answer(choice) {
        if (answered)
            return
        answered = true
        dialog.dialogs.answerConflict(choice)
        close()
    }

    Connections {
        target: dialog.dialogs
        function onConflictRequested() {
            dialog.answered = false
            dialog.open()
        }
    }
    onClosed: answer(LibraryQmlDialogs.Skip)

    contentItem: Label {
        objectName: "conflictMessage"
        text: dialog.dialogs.conflictMessage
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
            objectName: "conflictSkip"
            text: qsTr("Skip")
            onClicked: dialog.answer(LibraryQmlDialogs.Skip)
        }
        TextActionButton {
            objectName: "conflictKeepBoth"
            text: qsTr("Keep Both")
            onClicked: dialog.answer(LibraryQmlDialogs.KeepBoth)
        }
        FilledButton {
            objectName: "conflictReplace"
            text: qsTr("Replace")
            onClicked: dialog.answer(LibraryQmlDialogs.Replace)
        }
    }
}
