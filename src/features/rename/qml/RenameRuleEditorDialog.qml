import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Rename

// The modal dialog in which a rename rule is created or edited: the name, the pattern with token
// chips that insert at the cursor, and a live preview of four sample photos renamed with the
// pattern. Save stores the rule through the library; the dialog then closes and announces the
// stored id.
AppDialog {
    id: dialog
    objectName: "renameRuleEditorDialog"
    required property RenameRuleEditorModel model
    signal saved(string id)

    // Whether the pattern field has had a cursor since opening; until then a chip appends.
    property bool patternHasCursor: false

    title: model.title

    // "" creates a new rule; otherwise edits the library's rule with that id. False when there is
    // no such rule.
    function openEditor(itemId) {
        if (!model.openEditor(itemId))
            return false
        nameField.text = Qt.binding(() => dialog.model.name)
        patternField.text = Qt.binding(() => dialog.model.pattern)
        patternHasCursor = false
        open()
        nameField.forceActiveFocus()
        return true
    }

    // Puts the token in place of the pattern's selection (at its cursor when nothing is
    // selected, at the end when it never had a cursor), then leaves the cursor after it.
    function insertToken(token) {
        const start = patternHasCursor ? patternField.selectionStart : -1
        const end = patternHasCursor ? patternField.selectionEnd : -1
        model.insertToken(token, start, end)
        patternField.forceActiveFocus()
        patternField.cursorPosition = model.patternCursor
    }

    Connections {
        target: dialog.model
        function onSaved(id) {
            if (!dialog.visible)
                return
            dialog.close()
            dialog.saved(id)
        }
    }

    // A fixed area: the layouts inside fill it.
    contentItem: Item {
        implicitWidth: 920
        implicitHeight: 560

        RowLayout {
            anchors.fill: parent
            spacing: 16

            ScrollView {
                id: leftPane
                objectName: "ruleForm"
                Layout.preferredWidth: 5
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignTop
                clip: true
                contentWidth: availableWidth

                ColumnLayout {
                    width: leftPane.availableWidth - 12
                    spacing: 12

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Label {
                            text: qsTr("Rule name")
                            font.pixelSize: 12
                            color: dialog.model.nameError !== "" ? AppTheme.colors.error
                                                                 : AppTheme.colors.onSurfaceVariant
                        }
                        TextField {
                            id: nameField
                            objectName: "ruleNameField"
                            Accessible.name: qsTr("Rule name")
                            Layout.fillWidth: true
                            selectByMouse: true
                            text: dialog.model.name
                            onTextEdited: {
                                dialog.model.setName(text)
                                if (text !== dialog.model.name) {
                                    const cursor = Math.min(cursorPosition, dialog.model.name.length)
                                    text = Qt.binding(() => dialog.model.name)
                                    cursorPosition = cursor
                                }
                            }
                        }
                        Label {
                            objectName: "nameError"
                            visible: text !== ""
                            text: dialog.model.nameError
                            color: AppTheme.colors.error
                            font.pixelSize: 12
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Label {
                            text: qsTr("Pattern")
                            font.pixelSize: 12
                            color: dialog.model.patternError !== "" ? AppTheme.colors.error
                                                                    : AppTheme.colors.onSurfaceVariant
                        }
                        TextArea {
                            id: patternField
                            objectName: "patternField"
                            Accessible.name: qsTr("Pattern")
                            Layout.fillWidth: true
                            // Up to three lines show; a longer pattern wraps and scrolls.
                            Layout.maximumHeight: 3 * font.pixelSize * 1.4 + topPadding + bottomPadding
                            wrapMode: TextEdit.WrapAnywhere
                            selectByMouse: true
                            // A chip's click must not lose the cursor or the selection.
                            persistentSelection: true
                            // A pattern holds no tabs: Tab moves on, as from any one-line field.
                            Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                            Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                            text: dialog.model.pattern
                            onActiveFocusChanged: if (activeFocus) dialog.patternHasCursor = true
                            onTextChanged: {
                                if (text === dialog.model.pattern)
                                    return
                                dialog.model.setPattern(text)
                                // The model drops line breaks and control characters: show what it kept.
                                if (text !== dialog.model.pattern) {
                                    const cursor = Math.min(cursorPosition, dialog.model.pattern.length)
                                    text = Qt.binding(() => dialog.model.pattern)
                                    cursorPosition = cursor
                                }
                            }
                            // A pattern is one line: Enter adds nothing.
                            Keys.onReturnPressed: (event) => event.accepted = true
                            Keys.onEnterPressed: (event) => event.accepted = true

                            // Underlines the text that is no token, where the message below says.
                            Rectangle {
                                objectName: "patternProblemMark"
                                readonly property int start: dialog.model.patternProblemStart
                                // Positions are kept inside the text: a stale one would only warn.
                                readonly property rect first: patternField.positionToRectangle(
                                                                  Math.max(0, Math.min(start, patternField.length)))
                                readonly property rect last: patternField.positionToRectangle(
                                                                 Math.max(0, Math.min(start + dialog.model.patternProblemLength,
                                                                                      patternField.length)))
                                visible: start >= 0 && patternField.length > 0
                                x: first.x
                                y: first.y + first.height
                                width: Math.max(last.y === first.y ? last.x - first.x : 8, 6)
                                height: 2
                                color: AppTheme.colors.error
                            }
                        }
                        Label {
                            objectName: "patternHelp"
                            Layout.fillWidth: true
                            text: dialog.model.patternError !== "" ? dialog.model.patternError
                                  : dialog.model.patternProblem !== "" ? dialog.model.patternProblem
                                  : dialog.model.patternHelp
                            color: dialog.model.patternError !== "" || dialog.model.patternProblem !== ""
                                   ? AppTheme.colors.error : AppTheme.colors.onSurfaceVariant
                            font.pixelSize: 12
                            wrapMode: Text.Wrap
                        }
                    }

                    Repeater {
                        model: dialog.model.tokenGroups
                        delegate: TokenGroup {
                            required property var parts
                            Layout.fillWidth: true
                            tokens: parts
                            onTokenChosen: (token) => dialog.insertToken(token)
                        }
                    }
                }
            }

            EditorPreviewCard {
                objectName: "livePreview"
                Layout.preferredWidth: 4
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignTop
                title: qsTr("Live preview")
                iconName: "drive_file_rename_outline"

                Repeater {
                    model: dialog.model.previewRows
                    delegate: PreviewPair {
                        required property string title
                        required property string detail
                        Layout.fillWidth: true
                        sampleName: title
                        previewName: detail
                    }
                }
                Rectangle {
                    visible: dialog.model.hasWarnings
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: AppTheme.colors.outlineVariant
                }
                Repeater {
                    model: dialog.model.warnings
                    delegate: RowLayout {
                        required property string title
                        objectName: "warning"
                        Layout.fillWidth: true
                        spacing: 8
                        MaterialIcon {
                            // The ligature's text would otherwise size the icon in the layout.
                            Layout.preferredWidth: size
                            Layout.preferredHeight: size
                            name: "warning"
                            size: 18
                            color: AppTheme.colors.error
                            Layout.alignment: Qt.AlignTop
                        }
                        Label {
                            objectName: "warningText"
                            Layout.fillWidth: true
                            text: parent.title
                            font.pixelSize: 13
                            color: AppTheme.colors.onSurface
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }

    footer: RowLayout {
        spacing: 8
        Label {
            objectName: "saveError"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            visible: text !== ""
            text: dialog.model.saveError
            color: AppTheme.colors.error
            elide: Text.ElideRight
        }
        Item { Layout.fillWidth: true; visible: dialog.model.saveError === "" }
        TextActionButton {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            onClicked: dialog.close()
        }
        FilledButton {
            objectName: "saveButton"
            Layout.rightMargin: 24
            Layout.bottomMargin: 20
            Layout.topMargin: 8
            text: qsTr("Save Rule")
            iconName: "save"
            busy: dialog.model.isSaving
            onClicked: dialog.model.save()
        }
    }
}
