import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Settings

// The Settings page: four cards, two by two from a width of 860, one column below it.
Item {
    id: screen
    objectName: "settingsScreen"
    required property SettingsScreenModel model

    readonly property real margin: 16
    readonly property bool twoColumns: width >= 860
    readonly property real cardWidth: twoColumns ? (width - 3 * margin) / 2 : width - 2 * margin

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth
        contentHeight: cards.implicitHeight + 2 * screen.margin

        GridLayout {
            id: cards
            x: screen.margin
            y: screen.margin
            width: screen.width - 2 * screen.margin
            columns: screen.twoColumns ? 2 : 1
            columnSpacing: screen.margin
            rowSpacing: screen.margin

            SettingsCard {
                objectName: "workflowCard"
                Layout.preferredWidth: screen.cardWidth
                Layout.alignment: Qt.AlignTop
                title: qsTr("Workflow & Appearance")
                iconName: "tune"

                SettingsPicker {
                    objectName: "defaultTemplatePicker"
                    Layout.fillWidth: true
                    label: qsTr("Default template")
                    choices: screen.model.templateChoices
                    textRole: "label"
                    currentChoice: screen.model.defaultTemplateIndex
                    onChosen: (index) => screen.model.chooseDefaultTemplate(index)
                }
                SettingsPicker {
                    objectName: "defaultConventionPicker"
                    Layout.fillWidth: true
                    label: qsTr("Default naming convention")
                    choices: screen.model.conventionChoices
                    textRole: "label"
                    currentChoice: screen.model.defaultConventionIndex
                    onChosen: (index) => screen.model.chooseDefaultConvention(index)
                }
                SettingsPicker {
                    objectName: "writeModePicker"
                    Layout.fillWidth: true
                    label: qsTr("Metadata write mode")
                    choices: screen.model.writeModeLabels
                    currentChoice: screen.model.writeModeIndex
                    onChosen: (index) => screen.model.chooseWriteMode(index)
                }
                SettingsSwitchRow {
                    objectName: "everyKeywordLevelSwitch"
                    Layout.fillWidth: true
                    title: qsTr("Write every level of a hierarchical keyword as a keyword")
                    subtitle: qsTr("Places|Europe|Norway also gives the keywords Places and Europe. Off: only Norway.")
                    checked: screen.model.everyKeywordLevel
                    onToggled: (checked) => screen.model.setEveryKeywordLevel(checked)
                }
                SettingsPicker {
                    objectName: "themePresetPicker"
                    Layout.fillWidth: true
                    label: qsTr("Theme preset")
                    choices: screen.model.themePresetLabels
                    currentChoice: screen.model.themePresetIndex
                    onChosen: (index) => screen.model.chooseThemePreset(index)
                }
            }

            SettingsCard {
                objectName: "shortcutsCard"
                Layout.preferredWidth: screen.cardWidth
                Layout.alignment: Qt.AlignTop
                title: qsTr("Keyboard shortcuts")
                iconName: "keyboard"

                Repeater {
                    model: screen.model.shortcuts
                    delegate: ShortcutRow {
                        required property int command
                        required property string title
                        required property string bindingLabel
                        objectName: "shortcutRow_" + command
                        Layout.fillWidth: true
                        commandTitle: title
                        shortcutLabel: bindingLabel
                        onChangeRequested: captureDialog.openFor(command, title)
                    }
                }
                TextActionButton {
                    objectName: "resetShortcutsButton"
                    Layout.alignment: Qt.AlignLeft
                    text: qsTr("Reset Defaults")
                    iconName: "restore"
                    onClicked: screen.model.resetShortcuts()
                }
            }

            SettingsCard {
                objectName: "safetyCard"
                Layout.preferredWidth: screen.cardWidth
                Layout.alignment: Qt.AlignTop
                title: qsTr("Safety & errors")
                iconName: "health_and_safety"

                SettingsSwitchRow {
                    objectName: "applyConfirmationSwitch"
                    Layout.fillWidth: true
                    title: qsTr("Show Apply confirmation")
                    subtitle: qsTr("Warn before changing files, names, and metadata.")
                    checked: screen.model.showApplyConfirmation
                    onToggled: (checked) => screen.model.setShowApplyConfirmation(checked)
                }
                SettingsSwitchRow {
                    objectName: "fullErrorsSwitch"
                    Layout.fillWidth: true
                    title: qsTr("Show full errors immediately")
                    subtitle: qsTr("Default off. Quietly flags errors and saves details here.")
                    checked: screen.model.showFullErrorDetails
                    onToggled: (checked) => screen.model.setShowFullErrorDetails(checked)
                }
                SettingsNumberRow {
                    objectName: "historyBatchLimitRow"
                    Layout.fillWidth: true
                    title: qsTr("Batches kept")
                    subtitle: qsTr("The newest batches stay in History and can be undone.")
                    from: screen.model.minHistoryBatches
                    to: screen.model.maxHistoryBatches
                    value: screen.model.historyBatchLimit
                    onEdited: (value) => screen.model.setHistoryBatchLimit(value)
                }
                SettingsNumberRow {
                    objectName: "historyCopyLimitRow"
                    Layout.fillWidth: true
                    title: qsTr("Room for photo copies (GiB)")
                    subtitle: qsTr("Batches that replace metadata keep a copy of each photo; older batches go first when the copies need more room.")
                    from: screen.model.minHistoryCopyGiB
                    to: screen.model.maxHistoryCopyGiB
                    value: screen.model.historyCopyLimitGiB
                    onEdited: (value) => screen.model.setHistoryCopyLimitGiB(value)
                }
                ErrorLogSection {
                    objectName: "errorLogSection"
                    Layout.fillWidth: true
                    model: screen.model
                }
            }

            SettingsCard {
                objectName: "supportCard"
                Layout.preferredWidth: screen.cardWidth
                Layout.alignment: Qt.AlignTop
                title: qsTr("Support")
                iconName: "support_agent"

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        text: screen.model.appTitle
                        font.pixelSize: 15
                        color: AppTheme.colors.onSurface
                    }
                    Label {
                        objectName: "versionLabel"
                        text: screen.model.versionText
                        font.pixelSize: 13
                        color: AppTheme.colors.onSurfaceVariant
                    }
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    TextActionButton {
                        objectName: "checkUpdatesButton"
                        text: qsTr("Check for Updates")
                        iconName: "update"
                        onClicked: screen.model.openUpdates()
                    }
                    TextActionButton {
                        objectName: "copyBugDetailsButton"
                        text: qsTr("Copy Bug Details")
                        iconName: "bug_report"
                        onClicked: screen.model.copyBugReportDetails()
                    }
                    TextActionButton {
                        objectName: "reportIssueButton"
                        text: qsTr("Report Issue")
                        iconName: "open_in_new"
                        onClicked: screen.model.openIssueTracker()
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Support ongoing development of this app. Individuals and businesses can contribute to help improve features and performance.")
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: AppTheme.colors.onSurfaceVariant
                }
                TextActionButton {
                    objectName: "sponsorButton"
                    Layout.alignment: Qt.AlignLeft
                    text: qsTr("Sponsor on GitHub")
                    iconName: "favorite_border"
                    onClicked: screen.model.openSponsorship()
                }
            }

            SettingsCard {
                objectName: "rawFilesCard"
                Layout.preferredWidth: screen.cardWidth
                Layout.alignment: Qt.AlignTop
                title: qsTr("RAW files")
                iconName: "camera"

                SettingsSwitchRow {
                    objectName: "rawSidecarSwitch"
                    Layout.fillWidth: true
                    title: qsTr("RAW metadata goes to an XMP sidecar (recommended)")
                    subtitle: qsTr("Off: written into the RAW file. A DNG keeps its metadata inside either way.")
                    checked: screen.model.rawMetadataToSidecar
                    onToggled: (checked) => screen.model.setRawMetadataToSidecar(checked)
                }
                SettingsSwitchRow {
                    objectName: "sidecarNameSwitch"
                    Layout.fillWidth: true
                    title: qsTr("Name sidecars NAME.EXT.xmp")
                    subtitle: qsTr("Off: NAME.xmp, the common convention. Both are read.")
                    checked: screen.model.sidecarNamesKeepExtension
                    onToggled: (checked) => screen.model.setSidecarNamesKeepExtension(checked)
                }
                SettingsSwitchRow {
                    objectName: "preserveNameSwitch"
                    Layout.fillWidth: true
                    title: qsTr("Keep the camera's file name")
                    subtitle: qsTr("On the first rename of a RAW, its name goes to PreservedFileName.")
                    checked: screen.model.preserveOriginalFileName
                    onToggled: (checked) => screen.model.setPreserveOriginalFileName(checked)
                }
                SettingsSwitchRow {
                    objectName: "rawPairsSeparateSwitch"
                    Layout.fillWidth: true
                    title: qsTr("Show RAW+JPEG pairs as separate photos")
                    subtitle: qsTr("Off: a RAW and its JPEG or HEIC twin share one tile marked RAW+JPEG.")
                    checked: screen.model.showRawPairsSeparately
                    onToggled: (checked) => screen.model.setShowRawPairsSeparately(checked)
                }
            }
        }
    }

    ShortcutCaptureDialog {
        id: captureDialog
        model: screen.model
    }
}
