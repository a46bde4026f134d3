import QtQuick
import Quillmar.Ui

// One icon of the Material Icons font, named by its ligature ("photo_library").
Text {
    id: icon
    property string name
    property real size: 24

    FontLoader {
        id: iconFont
        source: "qrc:/fonts/MaterialIcons-Regular.ttf"
    }

    text: name
    font.family: iconFont.name
    font.pixelSize: size
    color: AppTheme.colors.onSurface
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    renderType: Text.QtRendering
}
