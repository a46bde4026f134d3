import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Apply

// "Confirm Apply": lists every selected photo with its new name. Only "Accept" starts the batch;
// Cancel, Escape or a click outside count as a refusal.
AppDialog {
    id: dialog
    objectName: "applyConfirmDialog"
    required property ApplyQmlDialogs dialogs
    property bool answered: false

    title: "Confirm Apply"
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    function answer(accepted) {
        if (answered)
            return
        answered = true
        dialog.dialogs.answerConfirmation(accepted, accepted && dontShowAgain.checked)
        close()
    }

    Connections {
        target: dialog.dialogs
        function onConfirmationRequested() {
            dialog.answered = false
            dontShowAgain.checked = false
            dialog.open()
        }
    }
    onClosed: answer(false)

    contentItem: ColumnLayout {
        implicitWidth: 760
        implicitHeight: 420
        spacing: 12

        Label {
            objectName: "confirmMessage"
            text: dialog.dialogs.confirmationMessage
            wrapMode: Text.Wrap
            color: AppTheme.colors.onSurfaceVariant
            font.pixelSize: 14
            Layout.fillWidth: true
        }
        ListView {
            id: pairs
            objectName: "confirmList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            // The layout would otherwise shrink the list to nothing inside the dialog.
            Layout.preferredWidth: 700
            Layout.preferredHeight: 280
            clip: true
            model: dialog.dialogs.confirmationRows
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: pairs.count > 8 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }
            delegate: Column {
                required property string fileName
                required property string newName
                required property int index
                width: pairs.width - 14
                Rectangle {
                    visible: index > 0
                    width: parent.width
                    height: 1
                    color: AppTheme.colors.outlineVariant
                }
                Column {
                    width: parent.width
                    topPadding: 6
                    bottomPadding: 6
                    Label {
                        width: parent.width
                        text: fileName
                        elide: Text.ElideMiddle
                        color: AppTheme.colors.onSurfaceVariant
                        font.pixelSize: 13
                    }
                    Label {
                        width: parent.width
                        text: newName
                        elide: Text.ElideMiddle
                        color: AppTheme.colors.onSurface
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
        CheckBox {
            id: dontShowAgain
            objectName: "dontShowAgain"
            text: "Don't show again"
        }
    }

    footer: DialogButtonBox {
        background: Item {}
        alignment: Qt.AlignRight
        leftPadding: 24
        rightPadding: 24
        bottomPadding: 20
        TextActionButton {
            objectName: "confirmCancel"
            text: "Cancel"
            onClicked: dialog.answer(false)
        }
        FilledButton {
            objectName: "confirmAccept"
            text: "Accept"
            onClicked: dialog.answer(true)
        }
    }
}
