import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui

// Shown whenever no card is visible, also when only the search or the favourites filter hides them.
ColumnLayout {
    id: empty
    objectName: "emptyState"
    property string iconName
    property string title
    property string text
    property string buttonText
    signal createRequested()

    width: Math.min(420, parent ? parent.width - 32 : 420)
    spacing: 12

    MaterialIcon {
        Layout.alignment: Qt.AlignHCenter
        name: empty.iconName
        size: 64
        color: AppTheme.colors.primary
    }
    Label {
        objectName: "emptyTitle"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: empty.title
        font.pixelSize: 22
        color: AppTheme.colors.onSurface
        wrapMode: Text.Wrap
    }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: empty.text
        font.pixelSize: 14
        color: AppTheme.colors.onSurfaceVariant
        wrapMode: Text.Wrap
    }
    FilledButton {
        objectName: "emptyCreateButton"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 8
        iconName: "add"
        text: empty.buttonText
        onClicked: empty.createRequested()
    }
}
