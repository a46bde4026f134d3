import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui

// One field of the catalogue: a switch titled with the field's label and, while the field is on,
// how it meets what a photo holds (its write mode) beside its value entry, a note (a keyword named
// twice, the bytes legacy IPTC keeps) and, for a keyword field, the keywords it writes, each
// removable.
ColumnLayout {
    id: editor
    required property string fieldKey
    required property bool selected
    required property string value
    required property var keywords
    property string label: fieldKey
    property int mode: 0
    property var modeNames: []
    property string noteText: ""
    property bool noteIsProblem: false
    property bool keywordField: false
    // Completes the keyword typed from the keyword list (KeywordSuggestionsModel); none for
    // fields that hold no keywords.
    property QtObject suggestions: null
    signal switched(bool on)
    signal modeChosen(int index)
    signal valueEdited(string text)
    signal keywordRemoved(int index)

    objectName: "field_" + fieldKey
    spacing: 2

    Switch {
        id: fieldSwitch
        objectName: "fieldSwitch"
        Accessible.name: editor.label
        Layout.fillWidth: true
        text: editor.label
        checked: editor.selected
        ToolTip.visible: hovered
        ToolTip.text: editor.fieldKey
        ToolTip.delay: 600
        font.pixelSize: 14
        topPadding: 2
        bottomPadding: 2
        onToggled: editor.switched(checked)
    }

    RowLayout {
        visible: editor.selected
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        spacing: 8

        ComboBox {
            id: modeBox
            objectName: "modeBox"
            Accessible.name: qsTr("How %1 is written").arg(editor.label)
            Layout.preferredWidth: 150
            model: editor.modeNames
            currentIndex: editor.mode
            font.pixelSize: 13
            onActivated: (index) => editor.modeChosen(index)
        }

        TextField {
            id: valueField
            objectName: "valueField"
            Layout.fillWidth: true
            // A field to remove needs no value.
            enabled: editor.mode !== 4
            placeholderText: editor.mode === 4 ? qsTr("Removed from every photo")
                                               : qsTr("Leave blank to preserve existing metadata")
            text: editor.value
            selectByMouse: true
            // Set while the user types a keyword that the list may complete.
            property bool completing: false
            readonly property int choiceCount: completing && editor.suggestions ? editor.suggestions.rows.count : 0
            function chooseSuggestion(index) {
                const choice = editor.suggestions.choose(index)
                if (choice.added)
                    return
                completing = false
                editor.valueEdited(choice.text)
                text = Qt.binding(() => editor.value)
                cursorPosition = Math.min(choice.cursor, text.length)
            }
            onActiveFocusChanged: if (!activeFocus) completing = false
            Keys.onDownPressed: (event) => {
                event.accepted = choiceCount > 0
                if (event.accepted)
                    suggestionList.currentIndex = Math.min(suggestionList.currentIndex + 1, choiceCount - 1)
            }
            Keys.onUpPressed: (event) => {
                event.accepted = choiceCount > 0
                if (event.accepted)
                    suggestionList.currentIndex = Math.max(suggestionList.currentIndex - 1, 0)
            }
            Keys.onReturnPressed: (event) => {
                event.accepted = choiceCount > 0 && suggestionList.currentIndex >= 0
                if (event.accepted)
                    chooseSuggestion(suggestionList.currentIndex)
            }
            Keys.onEscapePressed: (event) => {
                event.accepted = choiceCount > 0
                completing = false
            }
            onTextEdited: {
                if (editor.suggestions) {
                    editor.suggestions.update(text, cursorPosition)
                    completing = true
                    suggestionList.currentIndex = -1
                }
                editor.valueEdited(text)
                // The model may drop characters (line breaks): show what it kept.
                if (text !== editor.value) {
                    const cursor = Math.min(cursorPosition, editor.value.length)
                    text = Qt.binding(() => editor.value)
                    cursorPosition = cursor
                }
            }
        }
    }

    Popup {
        id: suggestionPopup
        objectName: "keywordSuggestions"
        parent: valueField
        y: valueField.height
        width: Math.max(valueField.width, 320)
        padding: 4
        visible: valueField.activeFocus && valueField.choiceCount > 0
        // The field keeps the keyboard: typing goes on while the choices show.
        focus: false
        closePolicy: Popup.NoAutoClose
        // Opaque and outlined: the choices lie over the fields below the keyword field.
        background: Rectangle {
            color: AppTheme.colors.surfaceContainerHigh
            border.color: AppTheme.colors.outlineVariant
            radius: 4
        }
        contentItem: ListView {
            id: suggestionList
            objectName: "suggestionList"
            implicitHeight: contentHeight
            clip: true
            currentIndex: -1
            model: editor.suggestions ? editor.suggestions.rows : null
            delegate: ItemDelegate {
                required property int index
                required property string title
                required property bool on
                objectName: on ? "addKeywordChoice" : "suggestion_" + index
                width: ListView.view.width
                highlighted: ListView.isCurrentItem
                // The field keeps the keyboard when a choice is clicked.
                focusPolicy: Qt.NoFocus
                font.pixelSize: 13
                text: title
                onClicked: valueField.chooseSuggestion(index)
            }
        }
    }

    Label {
        objectName: "keywordMessage"
        visible: editor.selected && editor.suggestions !== null && valueField.activeFocus
                 && editor.suggestions.message !== ""
        Layout.fillWidth: true
        Layout.leftMargin: 8
        text: editor.suggestions ? editor.suggestions.message : ""
        color: AppTheme.colors.error
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }

    Label {
        objectName: "fieldNote"
        visible: editor.selected && editor.noteText.length > 0
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        text: editor.noteText
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: editor.noteIsProblem ? AppTheme.colors.error : AppTheme.colors.onSurfaceVariant
    }

    Flow {
        objectName: "keywordChips"
        visible: editor.selected && editor.keywordField && editor.keywords.length > 0
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        Layout.bottomMargin: 4
        spacing: 6

        // Tab reaches each chip; Delete or Backspace on it, or Enter or Space on its remove
        // button, removes the keyword, and the focus moves to the chip that takes its place.
        Repeater {
            id: chipRepeater
            model: editor.keywords

            function removeByKeyboard(index) {
                editor.keywordRemoved(index)
                Qt.callLater(() => {
                    const left = chipRepeater.count
                    if (left === 0) {
                        valueField.forceActiveFocus()
                        return
                    }
                    chipRepeater.itemAt(Math.min(index, left - 1)).forceActiveFocus(Qt.TabFocusReason)
                })
            }

            delegate: Rectangle {
                id: chip
                required property string modelData
                required property int index
                objectName: "keyword_" + modelData
                activeFocusOnTab: true
                Accessible.role: Accessible.ListItem
                Accessible.name: qsTr("Keyword %1").arg(chip.modelData)
                Accessible.description: qsTr("Press Delete to remove it")
                Accessible.focusable: true
                Accessible.focused: activeFocus
                Keys.onDeletePressed: chipRepeater.removeByKeyboard(chip.index)
                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_Backspace) {
                        event.accepted = true
                        chipRepeater.removeByKeyboard(chip.index)
                    }
                }
                height: 28
                width: chipRow.implicitWidth + 20
                radius: 8
                color: AppTheme.colors.secondaryContainer
                border.width: activeFocus ? 2 : 0
                border.color: AppTheme.colors.primary

                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: 4
                    Label {
                        text: chip.modelData
                        font.pixelSize: 13
                        color: AppTheme.colors.onSecondaryContainer
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    MaterialIcon {
                        id: removeButton
                        objectName: "removeKeyword"
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Button
                        Accessible.name: qsTr("Remove keyword %1").arg(chip.modelData)
                        Accessible.focusable: true
                        Accessible.focused: activeFocus
                        Accessible.onPressAction: editor.keywordRemoved(chip.index)
                        Keys.onReturnPressed: chipRepeater.removeByKeyboard(chip.index)
                        Keys.onEnterPressed: chipRepeater.removeByKeyboard(chip.index)
                        Keys.onSpacePressed: chipRepeater.removeByKeyboard(chip.index)
                        name: "close"
                        size: 16
                        color: AppTheme.colors.onSecondaryContainer
                        anchors.verticalCenter: parent.verticalCenter
                        TapHandler { onTapped: editor.keywordRemoved(chip.index) }
                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: -2
                            radius: width / 2
                            color: "transparent"
                            border.width: removeButton.activeFocus ? 2 : 0
                            border.color: AppTheme.colors.primary
                        }
                    }
                }
            }
        }
    }
}
