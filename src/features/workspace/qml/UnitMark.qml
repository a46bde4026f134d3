import QtQuick
import QtQuick.Controls
import Quillmar.Ui

// The small mark of a tile that stands for a RAW and its twin: the kinds of its files
// ("RAW+JPEG"), which the batch renames and writes together.
Rectangle {
    id: mark
    property string text
    objectName: "unitMark"
    visible: text.length > 0
    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 4
    radius: height / 2
    color: AppTheme.colors.secondaryContainer
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("%1 pair").arg(text)

    Label {
        id: label
        anchors.centerIn: parent
        text: mark.text
        font.pixelSize: 10
        font.bold: true
        color: AppTheme.colors.onSecondaryContainer
    }
}
