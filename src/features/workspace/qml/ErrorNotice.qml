import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Workspace

// The photo browser's last error: the full message, or one short line pointing to Settings.
Rectangle {
    id: notice
    required property MainScreenModel model
    readonly property bool full: model.showFullErrorDetails

    implicitHeight: row.implicitHeight + (full ? 16 : 4)
    radius: 12
    color: notice.full ? AppTheme.colors.errorContainer : "transparent"
    border.width: notice.full ? 0 : 1
    border.color: AppTheme.colors.outlineVariant

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 4
        spacing: 10

        MaterialIcon {
            Layout.alignment: notice.full ? Qt.AlignTop : Qt.AlignVCenter
            Layout.topMargin: notice.full ? 10 : 0
            name: "error_outline"
            size: 20
            color: notice.full ? AppTheme.colors.onErrorContainer : AppTheme.colors.error
        }
        Label {
            objectName: "errorText"
            Layout.fillWidth: true
            Layout.topMargin: notice.full ? 10 : 0
            Layout.bottomMargin: notice.full ? 10 : 0
            text: notice.full ? notice.model.errorMessage
                              : qsTr("Something needs attention. Full details are saved in Settings.")
            wrapMode: notice.full ? Text.Wrap : Text.NoWrap
            maximumLineCount: notice.full ? 1000 : 1
            elide: notice.full ? Text.ElideNone : Text.ElideRight
            color: notice.full ? AppTheme.colors.onErrorContainer : AppTheme.colors.onSurface
        }
        TextActionButton {
            objectName: "dismissButton"
            Layout.alignment: notice.full ? Qt.AlignTop : Qt.AlignVCenter
            text: qsTr("Dismiss")
            onClicked: notice.model.dismissError()
        }
    }
}
