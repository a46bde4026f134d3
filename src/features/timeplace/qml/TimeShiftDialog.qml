import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Timeplace

// Shift times: by an amount, or by reference photos whose real time you know (one per camera),
// optionally setting the time zone; Preview lists every selected photo's date taken now and after,
// and Shift writes them as a batch that the History can undo.
AppDialog {
    id: dialog
    objectName: "timeShiftDialog"
    required property TimeShiftDialogModel model

    title: qsTr("Shift capture times")
    closePolicy: Popup.CloseOnEscape
    onAboutToShow: model.open()
    onOpened: amountField.forceActiveFocus()

    contentItem: ColumnLayout {
        implicitWidth: 720
        implicitHeight: 520
        spacing: 10

        RowLayout {
            spacing: 12
            RadioButton {
                id: byAmount
                objectName: "shiftByAmount"
                Accessible.name: text
                text: qsTr("Move by an amount")
                checked: !dialog.model.useReference
                onToggled: dialog.model.useReference = false
            }
            RadioButton {
                objectName: "shiftByReference"
                Accessible.name: text
                text: qsTr("Set a photo's real time")
                checked: dialog.model.useReference
                onToggled: dialog.model.useReference = true
            }
        }

        RowLayout {
            visible: !dialog.model.useReference
            spacing: 12
            Label {
                text: qsTr("Amount")
                color: AppTheme.colors.onSurface
            }
            TextField {
                id: amountField
                objectName: "shiftAmountField"
                text: dialog.model.amountText
                placeholderText: "+0:05:00"
                Accessible.name: qsTr("Amount")
                Layout.preferredWidth: 180
                onTextEdited: dialog.model.amountText = text
                onAccepted: dialog.model.preview()
            }
            Label {
                text: qsTr("+1:30 is 1 hour 30 minutes later, -0:00:20 twenty seconds earlier, +2 03:00:00 two days and 3 hours")
                color: AppTheme.colors.onSurfaceVariant
                font.pixelSize: 12
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }

        ColumnLayout {
            visible: dialog.model.useReference
            spacing: 6
            Layout.fillWidth: true
            RowLayout {
                spacing: 12
                ComboBox {
                    objectName: "referencePhoto"
                    model: dialog.model.photoNames
                    currentIndex: dialog.model.referenceIndex
                    Accessible.name: qsTr("Reference photo")
                    Layout.preferredWidth: 220
                    onActivated: index => dialog.model.referenceIndex = index
                }
                Label {
                    text: qsTr("was taken at")
                    color: AppTheme.colors.onSurface
                }
                TextField {
                    objectName: "referenceTimeField"
                    text: dialog.model.referenceTimeText
                    placeholderText: "2024-06-01 14:03:20"
                    Accessible.name: qsTr("Real time taken")
                    Layout.preferredWidth: 200
                    onTextEdited: dialog.model.referenceTimeText = text
                    onAccepted: dialog.model.addReference()
                }
                TextActionButton {
                    objectName: "addReferenceButton"
                    text: qsTr("Add")
                    iconName: "add"
                    onClicked: dialog.model.addReference()
                }
                TextActionButton {
                    objectName: "clearReferencesButton"
                    visible: dialog.model.referenceTexts.length > 0
                    text: qsTr("Clear")
                    onClicked: dialog.model.clearReferences()
                }
            }
            Label {
                objectName: "referenceList"
                visible: text !== ""
                text: dialog.model.referenceTexts.join("\n")
                color: AppTheme.colors.onSurfaceVariant
                font.pixelSize: 13
            }
            Label {
                text: qsTr("Every photo of the same camera (make, model and serial number) moves by the same amount.")
                color: AppTheme.colors.onSurfaceVariant
                font.pixelSize: 12
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }

        RowLayout {
            spacing: 12
            CheckBox {
                objectName: "zoneCheck"
                Accessible.name: text
                text: qsTr("Set the time zone")
                checked: dialog.model.zoneEnabled
                onToggled: dialog.model.zoneEnabled = checked
            }
            TextField {
                objectName: "zoneField"
                enabled: dialog.model.zoneEnabled
                text: dialog.model.zoneText
                placeholderText: "+02:00"
                Accessible.name: qsTr("Time zone")
                Layout.preferredWidth: 100
                onTextEdited: dialog.model.zoneText = text
            }
            CheckBox {
                objectName: "convertCheck"
                Accessible.name: text
                enabled: dialog.model.zoneEnabled
                text: qsTr("Move the clock to the new zone")
                checked: dialog.model.convertZone
                onToggled: dialog.model.convertZone = checked
            }
        }

        Label {
            objectName: "shiftInputError"
            visible: text !== ""
            text: dialog.model.inputError
            color: AppTheme.colors.error
            font.pixelSize: 13
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }

        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: "shiftSummary"
                text: dialog.model.summaryText
                color: AppTheme.colors.onSurface
                font.pixelSize: 14
                Layout.fillWidth: true
            }
            TextActionButton {
                objectName: "shiftPreviewButton"
                text: qsTr("Preview")
                iconName: "preview"
                enabled: dialog.model.canPreview
                onClicked: dialog.model.preview()
            }
        }

        TimePlacePreviewList {
            objectName: "shiftPreviewList"
            model: dialog.model.rows
            Layout.fillWidth: true
            Layout.fillHeight: true
            // A layout takes its size from its items: this one sets the dialog's.
            Layout.preferredWidth: 720
            Layout.minimumHeight: 220
        }

        Label {
            objectName: "shiftMessage"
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
            objectName: "shiftClose"
            text: qsTr("Close")
            onClicked: dialog.close()
        }
        FilledButton {
            objectName: "shiftApplyButton"
            text: dialog.model.applyText
            iconName: "schedule"
            busy: dialog.model.busy
            enabled: dialog.model.canApply
            onClicked: dialog.model.apply()
        }
    }
}
