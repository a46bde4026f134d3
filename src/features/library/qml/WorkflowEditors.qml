import QtQuick
import Quillmar.Ui

// The one place where the Workflows page opens the template editor and the rename rule editor.
// An empty id creates a new item. The editors save through the library holders themselves.
Item {
    id: editors
    objectName: "workflowEditors"

    function openTemplateEditor(templateId) {
        TransientMessages.showText("Editing is not available yet.")
    }

    function openRenameEditor(ruleId) {
        TransientMessages.showText("Editing is not available yet.")
    }
}
