import QtQuick
import QtQuick.Controls
import Quillmar.Ui
import Quillmar

// Stands in for a screen that is not part of the window yet.
Item {
    id: placeholder
    property string title
    property string iconName

    Column {
        anchors.centerIn: parent
        spacing: 12
        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: placeholder.iconName
            size: 48
            color: AppTheme.colors.onSurfaceVariant
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: placeholder.title
            font.pixelSize: 22
            color: AppTheme.colors.onSurface
        }
    }
}
