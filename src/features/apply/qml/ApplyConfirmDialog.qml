import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Apply

// "Confirm Apply": lists the values the template writes and every selected photo with its new
// name. Only "Accept" starts the batch (it has the keyboard focus, so Enter accepts); Cancel,
// Escape or a click outside count as a refusal.
AppDialog {
    id: dialog
    objectName: "applyConfirmDialog"
    required property ApplyQmlDialogs dialogs
    property bool answered: false

    title: qsTr("Confirm Apply")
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
    onOpened: accept.forceActiveFocus(Qt.TabFocusReason)

    contentItem: ColumnLayout {
        implicitWidth: 760
        implicitHeight: 420
        spacing: 12

        // Enter anywhere but on Cancel accepts, as the focused Accept button does.
        Keys.onReturnPressed: dialog.answer(true)
        Keys.onEnterPressed: dialog.answer(true)

        Label {
            objectName: "confirmMessage"
            text: dialog.dialogs.confirmationMessage
            wrapMode: Text.Wrap
            color: AppTheme.colors.onSurfaceVariant
            font.pixelSize: 14
            Layout.fillWidth: true
        }
        Label {
            visible: values.count > 0
            text: qsTr("Values to write")
            color: AppTheme.colors.onSurface
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
        // The template's values, key and value; long values stay on one line, cut in the middle.
        ColumnLayout {
            objectName: "confirmValues"
            visible: values.count > 0
            spacing: 2
            Layout.fillWidth: true
            Layout.maximumHeight: 200
            clip: true
            Repeater {
                id: values
                model: dialog.dialogs.confirmationValues
                delegate: ColumnLayout {
                    required property var modelData
                    spacing: 0
                    Layout.fillWidth: true
                    RowLayout {
                        spacing: 16
                        Layout.fillWidth: true
                        Label {
                            objectName: "confirmValueKey"
                            text: modelData.key
                            elide: Text.ElideRight
                            color: AppTheme.colors.onSurfaceVariant
                            font.pixelSize: 13
                            Layout.preferredWidth: 180
                        }
                        Label {
                            objectName: "confirmValue"
                            text: modelData.value
                            elide: Text.ElideMiddle
                            maximumLineCount: 1
                            color: AppTheme.colors.onSurface
                            font.pixelSize: 13
                            Layout.fillWidth: true
                        }
                    }
                    // Every place the value goes to, so no old value is left in another.
                    Label {
                        objectName: "confirmValuePlaces"
                        text: qsTr("Written to %1").arg(modelData.places)
                        elide: Text.ElideRight
                        color: AppTheme.colors.onSurfaceVariant
                        font.pixelSize: 11
                        Layout.fillWidth: true
                        Layout.leftMargin: 196
                    }
                }
            }
        }
        Label {
            text: qsTr("New names")
            color: AppTheme.colors.onSurface
            font.pixelSize: 14
            font.weight: Font.DemiBold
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
                required property string note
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
                        objectName: "confirmNewName"
                        width: parent.width
                        text: newName
                        elide: Text.ElideMiddle
                        color: AppTheme.colors.onSurface
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                    }
                    Label {
                        objectName: "confirmNote"
                        visible: note !== ""
                        width: parent.width
                        text: note
                        elide: Text.ElideRight
                        color: AppTheme.colors.onSurfaceVariant
                        font.pixelSize: 12
                        font.italic: true
                    }
                }
            }
        }
        CheckBox {
            id: dontShowAgain
            objectName: "dontShowAgain"
            Accessible.name: text
            text: qsTr("Don't show again")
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
            text: qsTr("Cancel")
            onClicked: dialog.answer(false)
            Keys.onReturnPressed: dialog.answer(false)
            Keys.onEnterPressed: dialog.answer(false)
        }
        FilledButton {
            id: accept
            objectName: "confirmAccept"
            text: dialog.dialogs.confirmationAcceptText
            Accessible.name: text !== "" ? text : qsTr("Accept")
            onClicked: dialog.answer(true)
            Keys.onReturnPressed: dialog.answer(true)
            Keys.onEnterPressed: dialog.answer(true)
        }
    }
}
