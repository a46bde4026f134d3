import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui

// One card of the Settings page: an icon and a title, then the card's content in a column.
Rectangle {
    id: card
    property string title
    property string iconName
    default property alias content: column.data

    implicitHeight: layout.implicitHeight + 40
    radius: 16
    color: AppTheme.colors.surfaceContainerLow
    border.width: 1
    border.color: AppTheme.colors.outlineVariant

    ColumnLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: 20
        spacing: 16

        RowLayout {
            spacing: 12
            MaterialIcon {
                name: card.iconName
                color: AppTheme.colors.primary
            }
            Label {
                Layout.fillWidth: true
                text: card.title
                font.pixelSize: 18
                font.weight: Font.Medium
                color: AppTheme.colors.onSurface
                elide: Text.ElideRight
            }
        }

        ColumnLayout {
            id: column
            Layout.fillWidth: true
            spacing: 12
        }
    }
}
