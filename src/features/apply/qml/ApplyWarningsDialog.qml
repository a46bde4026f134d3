import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Apply

// "Apply warnings": every warning of the last batch, selectable, with "Copy all".
AppDialog {
    id: dialog
    objectName: "applyWarningsDialog"
    required property ApplyQmlDialogs dialogs

    title: qsTr("Apply warnings")

    Connections {
        target: dialog.dialogs
        function onWarningsRequested() { dialog.open() }
    }
    onClosed: dialog.dialogs.closeWarnings()

    contentItem: ScrollView {
        implicitWidth: 720
        implicitHeight: 320
        ScrollBar.vertical.policy: ScrollBar.AlwaysOn
        TextArea {
            objectName: "warningsText"
            text: dialog.dialogs.warningsText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            // Clear of the permanent scroll bar.
            rightPadding: 20
            color: AppTheme.colors.onSurface
            font.pixelSize: 13
            background: Item {}
        }
    }

    footer: DialogButtonBox {
        background: Item {}
        alignment: Qt.AlignRight
        leftPadding: 24
        rightPadding: 24
        bottomPadding: 20
        TextActionButton {
            objectName: "warningsCopy"
            text: qsTr("Copy all")
            iconName: "content_copy"
            onClicked: dialog.dialogs.copyWarnings()
        }
        FilledButton {
            objectName: "warningsClose"
            text: qsTr("Close")
            onClicked: dialog.close()
        }
    }
}
