import QtQuick
import QtQuick.Controls

ApplicationWindow {
    id: window
    objectName: "mainWindow"
    width: 1280
    height: 800
    minimumWidth: 900
    minimumHeight: 600
    visible: true
    title: "Quillmar Metadata"

    Label {
        anchors.centerIn: parent
        text: "Quillmar Metadata"
        font.pixelSize: 28
    }
}
