import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Templates

// The modal dialog in which a metadata template is created or edited: the name, the catalogue of
// fields in four groups and a preview of what the template writes. Save stores the template
// through the library; the dialog then closes and announces the stored id.
AppDialog {
    id: dialog
    objectName: "templateEditorDialog"
    required property TemplateEditorModel model
    signal saved(string id)

    title: model.title

    // "" creates a new template; otherwise edits the library's template with that id. False when
    // there is no such template.
    function openEditor(itemId) {
        if (!model.openEditor(itemId))
            return false
        nameField.text = Qt.binding(() => dialog.model.name)
        open()
        nameField.forceActiveFocus()
        return true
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
        implicitHeight: 620

        ColumnLayout {
            anchors.fill: parent
            spacing: 16

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Label {
                    text: qsTr("Template name")
                    font.pixelSize: 12
                    color: dialog.model.nameError !== "" ? AppTheme.colors.error : AppTheme.colors.onSurfaceVariant
                }
                TextField {
                    id: nameField
                    objectName: "templateNameField"
                    Accessible.name: qsTr("Template name")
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

            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 16

                ScrollView {
                    id: catalogue
                    objectName: "fieldCatalogue"
                    Layout.fillHeight: true
                    Layout.preferredWidth: 5
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    clip: true
                    contentWidth: availableWidth
                    ScrollBar.vertical.policy: ScrollBar.AlwaysOn

                    ColumnLayout {
                        width: catalogue.availableWidth - 16
                        spacing: 12

                        Repeater {
                            model: dialog.model.groups
                            delegate: Rectangle {
                                id: group
                                required property string title
                                required property string detail
                                required property bool on
                                required property int index
                                objectName: "group_" + title
                                Layout.fillWidth: true
                                implicitHeight: groupColumn.implicitHeight + 8
                                radius: 12
                                color: AppTheme.colors.surfaceContainerLow
                                border.width: 1
                                border.color: AppTheme.colors.outlineVariant

                                ColumnLayout {
                                    id: groupColumn
                                    anchors.left: parent.left
                                    anchors.right: parent.right
                                    anchors.top: parent.top
                                    anchors.margins: 4
                                    spacing: 0

                                    Item {
                                        objectName: "groupHeader"
                                        Accessible.role: Accessible.Button
                                        Accessible.name: group.title
                                        Accessible.description: group.detail
                                        Accessible.checkable: true
                                        Accessible.checked: group.on
                                        Accessible.onPressAction: dialog.model.toggleGroup(group.index)
                                        activeFocusOnTab: true
                                        Keys.onSpacePressed: dialog.model.toggleGroup(group.index)
                                        Keys.onReturnPressed: dialog.model.toggleGroup(group.index)
                                        Layout.fillWidth: true
                                        implicitHeight: 52

                                        StateLayer {
                                            anchors.fill: parent
                                            radius: 8
                                            tint: AppTheme.colors.onSurface
                                            hovered: headerHover.hovered
                                            pressed: headerTap.pressed
                                        }
                                        HoverHandler { id: headerHover }
                                        TapHandler {
                                            id: headerTap
                                            onTapped: dialog.model.toggleGroup(group.index)
                                        }
                                        FocusRing {
                                            anchors.margins: 0
                                            cornerRadius: 8
                                            shown: parent.activeFocus
                                        }

                                        RowLayout {
                                            anchors.fill: parent
                                            anchors.leftMargin: 12
                                            anchors.rightMargin: 12
                                            spacing: 8
                                            ColumnLayout {
                                                Layout.fillWidth: true
                                                spacing: 0
                                                Label {
                                                    Layout.fillWidth: true
                                                    text: group.title
                                                    font.pixelSize: 15
                                                    font.weight: Font.Medium
                                                    color: AppTheme.colors.onSurface
                                                }
                                                Label {
                                                    objectName: "groupSubtitle"
                                                    Layout.fillWidth: true
                                                    text: group.detail
                                                    font.pixelSize: 12
                                                    color: AppTheme.colors.onSurfaceVariant
                                                }
                                            }
                                            MaterialIcon {
                                                // The ligature's text would otherwise size the icon in the layout.
                                                Layout.preferredWidth: size
                                                Layout.preferredHeight: size
                                                name: group.on ? "expand_less" : "expand_more"
                                                color: AppTheme.colors.onSurfaceVariant
                                            }
                                        }
                                    }

                                    Repeater {
                                        model: dialog.model.fields
                                        delegate: MetadataFieldEditor {
                                            required property string key
                                            required property string detail
                                            required property bool on
                                            required property int section
                                            required property var parts
                                            required property string title
                                            required property int choice
                                            required property string note
                                            visible: group.on && section === group.index
                                            Layout.fillWidth: true
                                            Layout.leftMargin: 8
                                            Layout.rightMargin: 8
                                            fieldKey: key
                                            selected: on
                                            value: detail
                                            keywords: parts
                                            label: title
                                            mode: choice
                                            modeNames: dialog.model.modeNames
                                            noteText: note
                                            noteIsProblem: dialog.model.problemFields.indexOf(key) >= 0
                                            keywordField: dialog.model.isKeywordField(key)
                                            suggestions: dialog.model.completesKeywords(key) ? dialog.model.keywordSuggestions : null
                                            onModeChosen: (index) => dialog.model.setFieldMode(key, index)
                                            onSwitched: (checked) => dialog.model.setFieldSelected(key, checked)
                                            onValueEdited: (text) => dialog.model.setFieldValue(key, text)
                                            onKeywordRemoved: (i) => dialog.model.removeKeyword(key, i)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                EditorPreviewCard {
                    objectName: "templatePreview"
                    Layout.preferredWidth: 3
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.alignment: Qt.AlignTop
                    title: qsTr("Template preview")
                    iconName: "layers"

                    Label {
                        objectName: "countLine"
                        Layout.fillWidth: true
                        text: dialog.model.countText
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        color: AppTheme.colors.onSurface
                        wrapMode: Text.Wrap
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Blank values preserve existing metadata during apply.")
                        font.pixelSize: 12
                        color: AppTheme.colors.onSurfaceVariant
                        wrapMode: Text.Wrap
                    }
                    RowLayout {
                        objectName: "duplicateKeyNotice"
                        visible: dialog.model.duplicateKeyNotice !== ""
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
                            Layout.fillWidth: true
                            text: dialog.model.duplicateKeyNotice
                            font.pixelSize: 12
                            color: AppTheme.colors.onSurface
                            wrapMode: Text.Wrap
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: AppTheme.colors.outlineVariant
                    }
                    Label {
                        objectName: "previewPhotoName"
                        ToolTip.text: text
                        ToolTip.visible: truncated && photoNameHover.hovered
                        HoverHandler { id: photoNameHover }
                        Layout.fillWidth: true
                        text: qsTr("Values for %1").arg(dialog.model.previewPhotoName)
                        font.pixelSize: 12
                        color: AppTheme.colors.onSurfaceVariant
                        elide: Text.ElideMiddle
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Switch {
                            objectName: "previewOnFocused"
                            Accessible.name: text
                            text: qsTr("Focused photo")
                            enabled: dialog.model.canPreviewFocused
                            checked: dialog.model.previewOnFocused
                            onToggled: dialog.model.previewOnFocused = checked
                        }
                    }
                    Repeater {
                        model: dialog.model.valueProblems
                        delegate: Label {
                            required property string title
                            objectName: "valueProblem"
                            Layout.fillWidth: true
                            text: title
                            font.pixelSize: 12
                            color: AppTheme.colors.error
                            wrapMode: Text.Wrap
                        }
                    }
                    Label {
                        objectName: "emptyPreview"
                        visible: !dialog.model.hasSelection
                        Layout.fillWidth: true
                        text: qsTr("Choose fields to build this template.")
                        color: AppTheme.colors.onSurfaceVariant
                        wrapMode: Text.Wrap
                    }
                    Repeater {
                        model: dialog.model.previewRows
                        delegate: ColumnLayout {
                            required property string title
                            required property string detail
                            required property bool on
                            objectName: "previewRow_" + title
                            Layout.fillWidth: true
                            spacing: 0
                            Label {
                                Layout.fillWidth: true
                                text: parent.title
                                font.pixelSize: 13
                                font.weight: Font.Medium
                                color: AppTheme.colors.onSurface
                                elide: Text.ElideRight
                            }
                            Label {
                                objectName: "previewValue"
                                Layout.fillWidth: true
                                text: parent.detail
                                font.pixelSize: 12
                                // A value computed per photo stands out from a typed one.
                                color: parent.on ? AppTheme.colors.primary : AppTheme.colors.onSurfaceVariant
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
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
            text: qsTr("Save Template")
            iconName: "save"
            busy: dialog.model.isSaving
            onClicked: dialog.model.save()
        }
    }
}
