import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Workspace

// The template and rename-rule selectors, side by side when there is room, else stacked.
Rectangle {
    id: bar
    required property MainScreenModel model
    // An empty selector's button: the Workflows page, where templates and rules are made.
    signal workflowsRequested()
    readonly property bool sideBySide: width - 20 >= 720

    implicitHeight: grid.implicitHeight + 2 * grid.anchors.margins
    radius: 12
    color: "transparent"
    border.width: 1
    border.color: AppTheme.colors.outlineVariant

    GridLayout {
        id: grid
        anchors.fill: parent
        anchors.margins: bar.model.compact ? 6 : 10
        columns: bar.sideBySide ? 2 : 1
        columnSpacing: 10
        rowSpacing: 8

        WorkflowSelector {
            objectName: "templateSelector"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: qsTr("Metadata template")
            choices: bar.model.templateChoices
            currentChoice: bar.model.effectiveTemplateIndex
            description: bar.model.effectiveTemplateDescription
            emptyText: bar.model.templateEmptyText
            placeholder: qsTr("Choose a metadata template")
            onChosen: (id) => bar.model.selectedTemplateId = id
            onWorkflowsRequested: bar.workflowsRequested()
        }
        WorkflowSelector {
            objectName: "conventionSelector"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: qsTr("Naming convention")
            choices: bar.model.conventionChoices
            currentChoice: bar.model.effectiveConventionIndex
            description: bar.model.effectiveConventionDescription
            emptyText: bar.model.conventionEmptyText
            placeholder: qsTr("Choose a naming convention")
            onChosen: (id) => bar.model.selectedConventionId = id
            onWorkflowsRequested: bar.workflowsRequested()
        }
    }
}
