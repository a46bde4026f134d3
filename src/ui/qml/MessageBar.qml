import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui

// The transient message at the foot of the window (TransientMessages).
Rectangle {
    id: bar
    objectName: "messageBar"
    readonly property bool shown: TransientMessages.visible

    visible: opacity > 0
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 150 } }

    width: Math.min(parent ? parent.width - 32 : 560, Math.max(344, row.implicitWidth + 32))
    implicitHeight: Math.max(48, row.implicitHeight + 16)
    radius: 4
    color: AppTheme.colors.inverseSurface

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        spacing: Metrics.spacing

        Label {
            objectName: "messageText"
            text: TransientMessages.text
            color: AppTheme.colors.onInverseSurface
            font.pixelSize: 14
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        TextActionButton {
            objectName: "messageAction"
            visible: TransientMessages.actionLabel !== ""
            text: TransientMessages.actionLabel
            labelColor: AppTheme.colors.inversePrimary
            onClicked: TransientMessages.triggerAction()
        }
        // A message with an action stays until the user acts on it; this closes it without acting.
        IconActionButton {
            objectName: "messageDismiss"
            visible: TransientMessages.actionLabel !== ""
            iconName: "close"
            toolTipText: qsTr("Dismiss")
            iconColor: AppTheme.colors.onInverseSurface
            onClicked: TransientMessages.dismiss()
        }
    }
}
