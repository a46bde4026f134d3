import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillmar.Ui
import Quillmar
import Quillmar.Workspace
import Quillmar.Apply
import Quillmar.Settings
import Quillmar.Library
import Quillmar.Templates
import Quillmar.Rename

ApplicationWindow {
    id: window
    objectName: "mainWindow"
    width: 1280
    height: 800
    minimumWidth: 640
    minimumHeight: 560
    visible: true
    title: qsTr("Quillmar Metadata")

    Material.theme: AppTheme.dark ? Material.Dark : Material.Light
    Material.primary: AppTheme.colors.primary
    Material.accent: AppTheme.colors.primary
    Material.background: AppTheme.colors.windowBackground
    Material.foreground: AppTheme.colors.onSurface
    color: AppTheme.colors.windowBackground

    // Made by the shell (QuillmarMetadataApp) with the holders they read.
    required property MainScreenModel workspace
    required property ApplyFlowModel applyFlow
    required property MainScreenShortcuts shortcuts
    required property ExternalLinkOpener links
    required property SettingsScreenModel settings
    required property LibraryScreenModel library
    required property LibraryQmlDialogs libraryDialogs
    // The editors the Workflows page opens (MetadataTemplateEditorDialog, RenameRuleEditorDialog).
    required property TemplateEditorModel templateEditor
    required property RenameRuleEditorModel renameRuleEditor
    required property CodeReplacementsModel codeReplacements
    required property KeywordListModel keywordList
    // The time and place tools (TimePlaceTools); none leaves them out.
    property QtObject timePlace: null

    RootScaffold {
        anchors.fill: parent
        workspace: window.workspace
        applyFlow: window.applyFlow
        timePlace: window.timePlace
        shortcuts: window.shortcuts
        links: window.links
        settings: window.settings
        library: window.library
        libraryDialogs: window.libraryDialogs
        templateEditor: window.templateEditor
        renameRuleEditor: window.renameRuleEditor
        codeReplacements: window.codeReplacements
        keywordList: window.keywordList
    }
}
