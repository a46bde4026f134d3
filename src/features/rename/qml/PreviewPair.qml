import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui

// One sample of the live preview: the sample file name, and under it an arrow and the name the
// pattern gives it, in bold. Both are cut with an ellipsis when too long.
Rectangle {
    id: pair
    required property string sampleName
    required property string previewName

    objectName: "previewPair_" + sampleName
    implicitHeight: column.implicitHeight + 16
    radius: 10
    color: AppTheme.colors.surfaceContainerHigh

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 2

        Label {
            Layout.fillWidth: true
            text: pair.sampleName
            font.pixelSize: 12
            color: AppTheme.colors.onSurfaceVariant
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            MaterialIcon {
                // The ligature's text would otherwise size the icon in the layout.
                Layout.preferredWidth: size
                Layout.preferredHeight: size
                name: "arrow_forward"
                size: 16
                color: AppTheme.colors.primary
            }
            Label {
                objectName: "previewName"
                Layout.fillWidth: true
                text: pair.previewName
                font.pixelSize: 14
                font.bold: true
                color: AppTheme.colors.onSurface
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
