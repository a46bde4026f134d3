import QtQuick
import QtQuick.Controls
import Quillmar.Ui

// An outlined pill button with a leading icon (the header's Import and Export All).
Button {
    id: control
    Accessible.name: text
    property string iconName

    implicitHeight: 40
    leftPadding: 16
    rightPadding: 20
    hoverEnabled: true
    font.pixelSize: 14
    font.weight: Font.Medium

    contentItem: Row {
        spacing: 8
        MaterialIcon {
            name: control.iconName
            size: 18
            color: AppTheme.colors.primary
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            text: control.text
            font: control.font
            color: AppTheme.colors.primary
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    background: Rectangle {
        radius: height / 2
        color: control.hovered ? Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g,
                                         AppTheme.colors.primary.b, 0.08) : "transparent"
        border.width: 1
        border.color: AppTheme.colors.outline
    }
}
