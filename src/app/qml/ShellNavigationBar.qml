import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar

// The bottom navigation bar: one destination per label, the current one marked by a pill.
Rectangle {
    id: bar
    property var labels: []
    property var icons: []
    property var keys: []
    property int currentIndex: 0
    signal destinationChosen(int index)

    implicitHeight: 80
    color: AppTheme.colors.surfaceContainer

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: AppTheme.colors.outlineVariant
        opacity: 0.5
    }

    RowLayout {
        anchors.fill: parent
        anchors.topMargin: 12
        anchors.bottomMargin: 16
        spacing: 0

        Repeater {
            model: bar.labels.length
            delegate: AbstractButton {
                id: destination
                objectName: "navigation_" + bar.keys[index]
                readonly property bool current: index === bar.currentIndex
                Layout.fillWidth: true
                Layout.fillHeight: true
                hoverEnabled: true
                Accessible.name: bar.labels[index]
                onClicked: bar.destinationChosen(index)
                FocusRing {
                    anchors.margins: 4
                    cornerRadius: 16
                    shown: destination.visualFocus
                }

                contentItem: Column {
                    spacing: 4
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 64
                        height: 32
                        radius: 16
                        color: destination.current ? AppTheme.colors.secondaryContainer : "transparent"
                        Behavior on color { ColorAnimation { duration: 150 } }
                        StateLayer {
                            anchors.fill: parent
                            radius: parent.radius
                            hovered: destination.hovered && !destination.current
                        }
                        MaterialIcon {
                            anchors.centerIn: parent
                            name: bar.icons[index]
                            color: destination.current ? AppTheme.colors.onSecondaryContainer
                                                       : AppTheme.colors.onSurfaceVariant
                        }
                    }
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: bar.labels[index]
                        font.pixelSize: 12
                        font.weight: destination.current ? Font.DemiBold : Font.Medium
                        color: destination.current ? AppTheme.colors.onSurface
                                                   : AppTheme.colors.onSurfaceVariant
                    }
                }
                background: Item {}
            }
        }
    }
}
