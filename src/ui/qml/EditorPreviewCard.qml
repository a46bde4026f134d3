import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui

// The framed preview panel of the editors: a light fill and a thin outline, a heading row (the
// icon in the primary colour, then the title), and below it the children in a scrollable column.
Rectangle {
    id: card
    property string title
    property string iconName
    default property alias content: column.data

    radius: 16
    color: AppTheme.colors.surfaceContainerLow
    border.width: 1
    border.color: AppTheme.colors.outlineVariant

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            MaterialIcon {
                // The ligature's text would otherwise size the icon in the layout.
                Layout.preferredWidth: size
                Layout.preferredHeight: size
                name: card.iconName
                color: AppTheme.colors.primary
            }
            Label {
                objectName: "previewCardTitle"
                Layout.fillWidth: true
                text: card.title
                font.pixelSize: 16
                font.weight: Font.Medium
                color: AppTheme.colors.onSurface
                elide: Text.ElideRight
            }
        }

        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: availableWidth

            ColumnLayout {
                id: column
                width: scroller.availableWidth
                spacing: 8
            }
        }
    }
}
