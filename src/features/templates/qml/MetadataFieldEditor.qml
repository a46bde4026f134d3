import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui

// One field of the catalogue: a switch titled with the field key and, while the field is on, its
// value entry (and, for a keyword field, the keywords it writes, each removable).
ColumnLayout {
    id: editor
    required property string fieldKey
    required property bool selected
    required property string value
    required property var keywords
    property bool keywordField: false
    signal switched(bool on)
    signal valueEdited(string text)
    signal keywordRemoved(int index)

    objectName: "field_" + fieldKey
    spacing: 2

    Switch {
        id: fieldSwitch
        objectName: "fieldSwitch"
        Layout.fillWidth: true
        text: editor.fieldKey
        checked: editor.selected
        font.pixelSize: 14
        topPadding: 2
        bottomPadding: 2
        onToggled: editor.switched(checked)
    }

    TextField {
        id: valueField
        objectName: "valueField"
        visible: editor.selected
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        placeholderText: "Leave blank to preserve existing metadata"
        text: editor.value
        selectByMouse: true
        onTextEdited: {
            editor.valueEdited(text)
            // The model may drop characters (line breaks): show what it kept.
            if (text !== editor.value) {
                const cursor = Math.min(cursorPosition, editor.value.length)
                text = Qt.binding(() => editor.value)
                cursorPosition = cursor
            }
        }
    }

    Flow {
        objectName: "keywordChips"
        visible: editor.selected && editor.keywordField && editor.keywords.length > 0
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        Layout.bottomMargin: 4
        spacing: 6

        Repeater {
            model: editor.keywords
            delegate: Rectangle {
                id: chip
                required property string modelData
                required property int index
                objectName: "keyword_" + modelData
                height: 28
                width: chipRow.implicitWidth + 20
                radius: 8
                color: AppTheme.colors.secondaryContainer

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
                        objectName: "removeKeyword"
                        name: "close"
                        size: 16
                        color: AppTheme.colors.onSecondaryContainer
                        anchors.verticalCenter: parent.verticalCenter
                        TapHandler { onTapped: editor.keywordRemoved(chip.index) }
                    }
                }
            }
        }
    }
}
