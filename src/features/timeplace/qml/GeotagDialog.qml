import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Timeplace

// Geotag: track logs chosen in a file dialog, the zone of the camera's clock and the largest gap;
// Preview gives each selected photo its position or the reason it has none, and Write puts the
// positions in as a batch that the History can undo.
AppDialog {
    id: dialog
    objectName: "geotagDialog"
    required property GeotagDialogModel model

    title: qsTr("Geotag from a track log")
    closePolicy: Popup.CloseOnEscape
    onAboutToShow: model.open()
    onOpened: chooseButton.forceActiveFocus()

    contentItem: ColumnLayout {
        implicitWidth: 720
        implicitHeight: 500
        spacing: 10

        RowLayout {
            spacing: 12
            Layout.fillWidth: true
            TextActionButton {
                id: chooseButton
                objectName: "chooseTracksButton"
                text: qsTr("Choose track logs…")
                iconName: "route"
                onClicked: dialog.model.chooseTracks()
            }
            Label {
                objectName: "tracksText"
                text: dialog.model.tracksText
                elide: Text.ElideMiddle
                color: AppTheme.colors.onSurfaceVariant
                font.pixelSize: 13
                Layout.fillWidth: true
            }
        }

        RowLayout {
            spacing: 12
            RadioButton {
                objectName: "zoneFromPhotos"
                Accessible.name: text
                text: qsTr("Camera clock zone from each photo")
                checked: dialog.model.zoneFromPhotos
                onToggled: dialog.model.zoneFromPhotos = true
            }
            RadioButton {
                objectName: "zoneGiven"
                Accessible.name: text
                text: qsTr("Camera clock zone")
                checked: !dialog.model.zoneFromPhotos
                onToggled: dialog.model.zoneFromPhotos = false
            }
            TextField {
                objectName: "geotagZoneField"
                enabled: !dialog.model.zoneFromPhotos
                text: dialog.model.zoneText
                placeholderText: "+02:00"
                Accessible.name: qsTr("Camera clock zone")
                Layout.preferredWidth: 100
                onTextEdited: dialog.model.zoneText = text
            }
        }

        RowLayout {
            spacing: 12
            Label {
                text: qsTr("Largest gap to a track point (minutes)")
                color: AppTheme.colors.onSurface
            }
            SpinBox {
                objectName: "maxGapBox"
                from: 1
                to: 1440
                editable: true
                value: dialog.model.maxGapMinutes
                Accessible.name: qsTr("Largest gap in minutes")
                onValueModified: dialog.model.maxGapMinutes = value
            }
        }

        Label {
            objectName: "geotagInputError"
            visible: text !== ""
            text: dialog.model.inputError
            color: AppTheme.colors.error
            font.pixelSize: 13
            Layout.fillWidth: true
        }

        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: "geotagSummary"
                text: dialog.model.summaryText
                color: AppTheme.colors.onSurface
                font.pixelSize: 14
                Layout.fillWidth: true
            }
            TextActionButton {
                objectName: "geotagPreviewButton"
                text: qsTr("Preview")
                iconName: "preview"
                enabled: dialog.model.canPreview
                onClicked: dialog.model.preview()
            }
        }

        TimePlacePreviewList {
            objectName: "geotagPreviewList"
            model: dialog.model.rows
            Layout.fillWidth: true
            Layout.fillHeight: true
            // A layout takes its size from its items: this one sets the dialog's.
            Layout.preferredWidth: 720
            Layout.minimumHeight: 220
        }

        Label {
            objectName: "geotagMessage"
            visible: text !== ""
            text: dialog.model.errorText !== "" ? dialog.model.errorText : dialog.model.outcomeText
            color: dialog.model.errorText !== "" ? AppTheme.colors.error : AppTheme.colors.primary
            font.pixelSize: 13
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }

    footer: DialogButtonBox {
        background: Item {}
        alignment: Qt.AlignRight
        rightPadding: 24
        bottomPadding: 20
        TextActionButton {
            objectName: "geotagClose"
            text: qsTr("Close")
            onClicked: dialog.close()
        }
        FilledButton {
            objectName: "geotagApplyButton"
            text: dialog.model.applyText
            iconName: "place"
            busy: dialog.model.busy
            enabled: dialog.model.canApply
            onClicked: dialog.model.apply()
        }
    }
}
