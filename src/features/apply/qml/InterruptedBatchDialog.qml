import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Apply

// Asked at start when a batch or an undo was interrupted (a crash, a kill, a power cut): undo the
// photos it touched, or keep them as they are (History can still undo them). It stays until
// answered; Escape and clicks outside do not dismiss it.
AppDialog {
    id: dialog
    objectName: "interruptedBatchDialog"
    required property BatchHistoryModel history

    title: qsTr("Interrupted Batch")
    closePolicy: Popup.NoAutoClose
    onOpened: undoButton.forceActiveFocus(Qt.TabFocusReason)

    function follow() {
        if (history.interruptedVisible && !opened)
            open()
        else if (!history.interruptedVisible && opened)
            close()
    }
    Component.onCompleted: follow()
    Connections {
        target: dialog.history
        function onChanged() { dialog.follow() }
    }

    contentItem: ColumnLayout {
        implicitWidth: 520
        implicitHeight: 120
        spacing: 12
        Label {
            objectName: "interruptedMessage"
            text: dialog.history.interruptedMessage
            wrapMode: Text.Wrap
            color: AppTheme.colors.onSurface
            font.pixelSize: 15
            Layout.preferredWidth: 520
        }
        Label {
            text: qsTr("Every photo it touched was checked on disk. Undo gives them back their names and "
                       + "metadata; Keep leaves them as they are.")
            wrapMode: Text.Wrap
            color: AppTheme.colors.onSurfaceVariant
            font.pixelSize: 14
            Layout.preferredWidth: 520
        }
    }

    footer: DialogButtonBox {
        background: Item {}
        alignment: Qt.AlignRight
        leftPadding: 24
        rightPadding: 24
        bottomPadding: 20
        TextActionButton {
            objectName: "keepInterrupted"
            text: qsTr("Keep")
            enabled: !dialog.history.answering
            onClicked: dialog.history.keepInterrupted()
        }
        FilledButton {
            id: undoButton
            objectName: "undoInterrupted"
            text: dialog.history.undoInterruptedText
            iconName: "undo"
            busy: dialog.history.answering
            enabled: !dialog.history.answering
            onClicked: dialog.history.undoInterrupted()
            Keys.onReturnPressed: dialog.history.undoInterrupted()
            Keys.onEnterPressed: dialog.history.undoInterrupted()
        }
    }
}
