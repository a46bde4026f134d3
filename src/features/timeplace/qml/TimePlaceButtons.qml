import QtQuick
import QtQuick.Controls
import Quillmar.Ui
import Quillmar.Timeplace

// One round button on the apply bar, with a menu: "Shift times…" and "Geotag…", each
// opening its dialog for the selected photos. One button leaves the bar room in a small window.
Item {
    id: buttons
    required property TimePlaceTools tools
    // Both work on the selected photos.
    property bool hasSelection: true

    implicitWidth: menuButton.implicitWidth
    implicitHeight: menuButton.implicitHeight

    IconActionButton {
        id: menuButton
        objectName: "timePlaceButton"
        iconName: "explore"
        // No tooltip over the open menu.
        toolTipText: menu.visible ? "" : qsTr("Time and place of the selected photos")
        Accessible.name: qsTr("Time and place of the selected photos")
        enabled: buttons.hasSelection
        onClicked: menu.open()
    }

    Menu {
        id: menu
        objectName: "timePlaceMenu"
        // Above the button: the bar sits at the foot of the window.
        y: -implicitHeight - 4
        width: 280
        MenuItem {
            objectName: "shiftTimesItem"
            Accessible.name: text
            text: qsTr("Shift times…")
            onTriggered: shiftDialog.open()
        }
        MenuItem {
            objectName: "geotagItem"
            Accessible.name: text
            text: qsTr("Geotag from a track log…")
            onTriggered: geotagDialog.open()
        }
    }

    TimeShiftDialog {
        id: shiftDialog
        parent: Overlay.overlay
        model: buttons.tools.shift
    }
    GeotagDialog {
        id: geotagDialog
        parent: Overlay.overlay
        model: buttons.tools.geotag
    }
}
