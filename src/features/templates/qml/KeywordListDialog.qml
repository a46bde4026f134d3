import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Templates

// The keyword list of the Workflows page: its size, a search through it, and importing a list
// exported by another tool. The template editor's keyword fields complete from it.
AppDialog {
    id: dialog
    objectName: "keywordListDialog"
    required property KeywordListModel model

    title: qsTr("Keyword list")
    width: Math.min(parent ? parent.width - 48 : 720, 720)
    height: Math.min(parent ? parent.height - 48 : 620, 620)
    closePolicy: Popup.CloseOnEscape

    contentItem: ColumnLayout {
        spacing: 12

        Label {
            Layout.fillWidth: true
            text: qsTr("Keyword fields of a template complete from this list as you type. Import a list exported by another tool: one keyword a line, children indented with tabs, [Category] and {synonym} lines.")
            wrapMode: Text.Wrap
            color: AppTheme.colors.onSurfaceVariant
            font.pixelSize: 13
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            TextField {
                objectName: "keywordSearch"
                Accessible.name: placeholderText
                Layout.fillWidth: true
                placeholderText: qsTr("Find a keyword")
                text: dialog.model.query
                onTextEdited: dialog.model.query = text
            }
            Label {
                objectName: "keywordCount"
                text: dialog.model.countText
                color: AppTheme.colors.onSurfaceVariant
            }
        }
        ScrollView {
            objectName: "keywordImportMessage"
            Layout.fillWidth: true
            Layout.maximumHeight: 120
            visible: dialog.model.message !== ""
            clip: true
            Label {
                objectName: "keywordImportText"
                width: dialog.availableWidth
                text: dialog.model.message
                color: dialog.model.messageIsProblem ? AppTheme.colors.error : AppTheme.colors.onSurfaceVariant
                wrapMode: Text.Wrap
                font.pixelSize: 12
            }
        }
        Label {
            objectName: "keywordListEmpty"
            Layout.fillWidth: true
            visible: dialog.model.keywordCount === 0
            text: qsTr("The list is empty. Import one, or add keywords from a template's keyword field.")
            color: AppTheme.colors.onSurfaceVariant
            wrapMode: Text.Wrap
        }
        ListView {
            objectName: "keywordListView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: dialog.model.rows
            ScrollBar.vertical: ScrollBar {}
            delegate: ItemDelegate {
                id: row
                required property string title
                required property string detail
                required property string note
                objectName: "keywordRow_" + title
                width: ListView.view.width
                text: title
                // The synonyms the keyword stands for, under it.
                contentItem: ColumnLayout {
                    spacing: 0
                    Label {
                        Layout.fillWidth: true
                        text: row.title
                        elide: Text.ElideRight
                        color: AppTheme.colors.onSurface
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: row.detail !== ""
                        text: qsTr("Also: %1").arg(row.detail)
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: AppTheme.colors.onSurfaceVariant
                    }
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
            objectName: "importKeywords"
            text: qsTr("Import list…")
            onClicked: dialog.model.importFile()
        }
        FilledButton {
            objectName: "closeKeywords"
            text: qsTr("Done")
            onClicked: dialog.close()
        }
    }
}
