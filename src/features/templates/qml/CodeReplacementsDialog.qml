import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Templates

// The replacements list of the Workflows page: codes written as \code\ in a template value stand
// for their text. The search finds a code as it is typed; a row's fields edit it in place.
AppDialog {
    id: dialog
    objectName: "codeReplacementsDialog"
    required property CodeReplacementsModel model

    title: qsTr("Code replacements")
    width: Math.min(parent ? parent.width - 48 : 720, 720)
    height: Math.min(parent ? parent.height - 48 : 620, 620)
    closePolicy: Popup.CloseOnEscape

    contentItem: ColumnLayout {
        spacing: 12

        Label {
            Layout.fillWidth: true
            text: qsTr("Write %1 in any template value: it becomes the code's text when the template is applied.").arg("\\code\\")
            wrapMode: Text.Wrap
            color: AppTheme.colors.onSurfaceVariant
            font.pixelSize: 13
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            TextField {
                id: search
                objectName: "replacementSearch"
                Layout.fillWidth: true
                placeholderText: qsTr("Find a code or text")
                Accessible.name: placeholderText
                text: dialog.model.query
                onTextEdited: dialog.model.query = text
            }
            Label {
                objectName: "replacementCount"
                text: dialog.model.countText
                color: AppTheme.colors.onSurfaceVariant
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            TextField {
                id: newCode
                objectName: "newCode"
                Layout.preferredWidth: 140
                placeholderText: qsTr("Code")
                Accessible.name: qsTr("New code")
            }
            TextField {
                id: newText
                objectName: "newText"
                Layout.fillWidth: true
                placeholderText: qsTr("Text it stands for")
                Accessible.name: qsTr("Text the new code stands for")
                onAccepted: addButton.clicked()
            }
            FilledButton {
                id: addButton
                objectName: "addReplacement"
                text: qsTr("Add")
                iconName: "add"
                onClicked: {
                    if (dialog.model.setEntry(newCode.text, newText.text)) {
                        newCode.text = ""
                        newText.text = ""
                        newCode.forceActiveFocus()
                    }
                }
            }
        }
        Label {
            objectName: "replacementMessage"
            Layout.fillWidth: true
            visible: text !== ""
            text: dialog.model.message
            color: AppTheme.colors.error
            wrapMode: Text.Wrap
            font.pixelSize: 12
        }
        ListView {
            objectName: "replacementList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 4
            model: dialog.model.rows
            delegate: RowLayout {
                id: row
                required property string title
                required property string detail
                objectName: "replacement_" + title
                width: ListView.view.width
                spacing: 8
                TextField {
                    Layout.preferredWidth: 140
                    text: row.title
                    onEditingFinished: if (text !== row.title) dialog.model.setEntry(text, row.detail, row.title)
                }
                TextField {
                    Layout.fillWidth: true
                    text: row.detail
                    onEditingFinished: if (text !== row.detail) dialog.model.setEntry(row.title, text)
                }
                IconActionButton {
                    objectName: "removeReplacement"
                    iconName: "delete"
                    toolTipText: qsTr("Remove")
                    onClicked: dialog.model.remove(row.title)
                }
            }
        }
    }

    footer: DialogButtonBox {
        background: Item {}
        alignment: Qt.AlignRight
        leftPadding: 24
        rightPadding: 24
        bottomPadding: 20
        TextActionButton {
            objectName: "importReplacements"
            text: qsTr("Import TSV")
            onClicked: dialog.model.importFile()
        }
        TextActionButton {
            objectName: "exportReplacements"
            text: qsTr("Export TSV")
            onClicked: dialog.model.exportFile()
        }
        FilledButton {
            objectName: "closeReplacements"
            text: qsTr("Done")
            onClicked: dialog.close()
        }
    }
}
