import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Settings

// Captures a new key combination for one command. The keys go to ShortcutCapture, which takes
// the focus once the dialog is shown; a captured combination is stored and closes the dialog.
AppDialog {
    id: dialog
    objectName: "shortcutCaptureDialog"
    required property SettingsScreenModel model
    property int command: -1
    property string commandLabel

    title: qsTr("Set %1 Shortcut").arg(commandLabel)
    // Escape belongs to the capture, which cancels on it.
    closePolicy: Popup.NoAutoClose

    function openFor(commandIndex, label) {
        command = commandIndex
        commandLabel = label
        capture.reset()
        open()
    }

    onOpened: capture.forceActiveFocus()

    contentItem: Rectangle {
        implicitWidth: 420
        implicitHeight: content.implicitHeight + 40
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: AppTheme.colors.outlineVariant

        ShortcutCapture {
            id: capture
            objectName: "shortcutCapture"
            anchors.fill: parent
            onCaptured: {
                dialog.model.setShortcut(dialog.command, capture)
                dialog.close()
            }
            onCancelled: dialog.close()
        }

        ColumnLayout {
            id: content
            anchors.fill: parent
            anchors.margins: 20
            spacing: 12
            MaterialIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "keyboard_command_key"
                size: 42
                color: AppTheme.colors.primary
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Press the key combination you want to use.")
                color: AppTheme.colors.onSurface
                wrapMode: Text.Wrap
            }
            Label {
                objectName: "capturedLabel"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: capture.label !== "" ? capture.label : qsTr("Waiting for shortcut…")
                font.pixelSize: 24
                font.weight: Font.Medium
                color: AppTheme.colors.primary
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Esc cancels. Shortcuts work in the Main pictures section.")
                font.pixelSize: 12
                color: AppTheme.colors.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }
    }

    footer: DialogButtonBox {
        background: Item {}
        TextActionButton {
            objectName: "cancelCaptureButton"
            text: qsTr("Cancel")
            // Clicking takes no focus from the capture, so no key slips past it meanwhile.
            focusPolicy: Qt.NoFocus
            onClicked: dialog.close()
        }
    }
}
