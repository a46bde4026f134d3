import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar
import Quillmar.Workspace
import Quillmar.Apply
import Quillmar.Settings
import Quillmar.Library
import Quillmar.Templates
import Quillmar.Rename

// The window's content: title bar, the three screens (all alive, one shown) and the bottom
// navigation, with the transient message bar above the navigation.
Item {
    id: scaffold
    objectName: "rootScaffold"
    property alias currentIndex: navigation.currentIndex
    required property MainScreenModel workspace
    required property ApplyFlowModel applyFlow
    required property MainScreenShortcuts shortcuts
    required property ExternalLinkOpener links
    required property SettingsScreenModel settings
    required property LibraryScreenModel library
    required property LibraryQmlDialogs libraryDialogs
    required property TemplateEditorModel templateEditor
    required property RenameRuleEditorModel renameRuleEditor
    required property CodeReplacementsModel codeReplacements
    required property KeywordListModel keywordList
    // The time and place tools (TimePlaceTools); none leaves them out.
    property QtObject timePlace: null

    RootScaffoldModel { id: navigation }

    // The Workflows page's New, Edit and Duplicate open these; they save through the library
    // holders, which the page and the main screen's selectors follow.
    MetadataTemplateEditorDialog {
        id: templateEditorDialog
        model: scaffold.templateEditor
    }
    RenameRuleEditorDialog {
        id: renameRuleEditorDialog
        model: scaffold.renameRuleEditor
    }
    CodeReplacementsDialog {
        id: codeReplacementsDialog
        model: scaffold.codeReplacements
    }
    KeywordListDialog {
        id: keywordListDialog
        model: scaffold.keywordList
    }
    Connections {
        target: scaffold.libraryDialogs
        function onEditorRequested(isTemplate, id) {
            if (isTemplate)
                templateEditorDialog.openEditor(id)
            else
                renameRuleEditorDialog.openEditor(id)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ShellTitleBar {
            Layout.fillWidth: true
            title: navigation.title
            onDocumentationRequested: scaffold.links.open(scaffold.links.documentationUrl)
        }

        StackLayout {
            id: screens
            objectName: "screens"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: navigation.currentIndex

            MainScreen {
                id: mainScreen
                isActive: navigation.mainActive
                workspace: scaffold.workspace
                applyFlow: scaffold.applyFlow
                shortcuts: scaffold.shortcuts
                onWorkflowsRequested: navigation.currentIndex = 1
                timePlace: scaffold.timePlace
            }
            LibraryScreen {
                model: scaffold.library
                dialogs: scaffold.libraryDialogs
                onReplacementsRequested: codeReplacementsDialog.open()
                keywordListText: qsTr("Keywords (%1)").arg(scaffold.keywordList.keywordCount)
                onKeywordListRequested: keywordListDialog.open()
            }
            SettingsScreen {
                model: scaffold.settings
            }
        }

        ShellNavigationBar {
            id: navigationBar
            objectName: "navigationBar"
            Layout.fillWidth: true
            labels: navigation.labels
            icons: navigation.icons
            keys: navigation.keys
            currentIndex: navigation.currentIndex
            onDestinationChosen: (index) => navigation.currentIndex = index
        }
    }

    MessageBar {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        // Above the navigation and above whatever the shown screen keeps clear at its foot.
        anchors.bottomMargin: navigationBar.height + 12 +
            (navigation.mainActive ? mainScreen.messageClearance : 0)
    }
}
