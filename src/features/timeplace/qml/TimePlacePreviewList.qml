import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui

// The preview of a time or place tool: each photo with what it becomes, or why it stays.
ListView {
    id: list
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    delegate: ColumnLayout {
        id: row
        required property string title
        required property string detail
        required property bool on
        required property var parts
        width: list.width - 14
        spacing: 2
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 4
            spacing: 8
            MaterialIcon {
                name: row.on ? "check_circle" : "remove_circle_outline"
                size: 18
                color: row.on ? AppTheme.colors.primary : AppTheme.colors.onSurfaceVariant
            }
            Label {
                text: row.title
                elide: Text.ElideMiddle
                color: AppTheme.colors.onSurface
                font.pixelSize: 14
                Layout.preferredWidth: 180
            }
            Label {
                text: row.detail
                elide: Text.ElideRight
                color: row.on ? AppTheme.colors.onSurface : AppTheme.colors.onSurfaceVariant
                font.pixelSize: 14
                Layout.fillWidth: true
            }
        }
        Label {
            visible: row.parts.length > 0
            text: row.parts.join("  ·  ")
            color: AppTheme.colors.onSurfaceVariant
            font.pixelSize: 12
            leftPadding: 26
            Layout.fillWidth: true
            Layout.bottomMargin: 4
        }
    }
}
