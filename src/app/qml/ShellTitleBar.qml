import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar

// The title bar: the current destination's label and the documentation action.
Rectangle {
    id: bar
    property string title
    signal documentationRequested()

    implicitHeight: 64
    color: AppTheme.colors.windowBackground

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 12
        spacing: Metrics.spacing

        Label {
            objectName: "shellTitle"
            text: bar.title
            color: AppTheme.colors.onSurface
            font.pixelSize: 22
            Layout.fillWidth: true
            elide: Text.ElideRight
        }
        IconActionButton {
            objectName: "openDocumentationButton"
            iconName: "info_outline"
            toolTipText: qsTr("Open documentation")
            onClicked: bar.documentationRequested()
        }
    }
}
