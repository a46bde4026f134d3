import QtQuick
import QtQuick.Controls
import Quillmar.Ui
import Quillmar.Timeplace

// "Shift times" and "Geotag" beside the workspace's tools, with their dialogs.
Row {
    id: buttons
    required property TimePlaceTools tools
    // Both work on the selected photos.
    property bool hasSelection: true

    spacing: 4

    TextActionButton {
        objectName: "shiftTimesButton"
        text: qsTr("Shift times")
        iconName: "schedule"
        enabled: buttons.hasSelection
        onClicked: shiftDialog.open()
    }
    TextActionButton {
        objectName: "geotagButton"
        text: qsTr("Geotag")
        iconName: "place"
        enabled: buttons.hasSelection
        onClicked: geotagDialog.open()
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
