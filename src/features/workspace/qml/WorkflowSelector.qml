import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Workspace

// An outlined drop-down field with a floating label; always shows the row currentChoice
// (-1: empty), whatever changed it, with what that item holds on a second line.
Item {
    id: selector
    property string label
    property var choices
    property int currentChoice: -1
    property string description
    // Shown, with a button to the Workflows page, while there is nothing to choose.
    property string emptyText
    // Shown while there are items but none is chosen.
    property string placeholder
    signal chosen(string id)
    signal workflowsRequested()

    implicitHeight: 66

    ComboBox {
        id: combo
        objectName: "combo"
        anchors.fill: parent
        anchors.topMargin: 4
        model: selector.choices
        textRole: "label"
        valueRole: "itemId"
        currentIndex: selector.currentChoice
        displayText: currentIndex >= 0 ? currentText : ""
        flat: true
        Accessible.name: selector.label
        Accessible.description: selector.description
        onActivated: (index) => {
            selector.chosen(valueAt(index))
            // Back to what the model says, in case the choice did not change the effective item.
            currentIndex = Qt.binding(() => selector.currentChoice)
        }
        background: Rectangle {
            radius: 6
            color: "transparent"
            border.width: combo.activeFocus || combo.popup.visible ? 2 : 1
            border.color: combo.activeFocus || combo.popup.visible ? AppTheme.colors.primary
                                                                   : AppTheme.colors.outline
        }
        contentItem: Item {
            implicitHeight: shown.implicitHeight
            Column {
                id: shown
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 14
                rightPadding: combo.indicator.width + 4
                spacing: 1
                Label {
                    objectName: "selectorText"
                    width: parent.width - parent.leftPadding - parent.rightPadding
                           - (openWorkflows.visible ? openWorkflows.width + 8 : 0)
                    readonly property bool chosen: selector.emptyText === "" && combo.currentIndex >= 0
                    text: selector.emptyText !== "" ? selector.emptyText
                          : chosen ? combo.displayText : selector.placeholder
                    elide: Text.ElideRight
                    color: chosen ? AppTheme.colors.onSurface : AppTheme.colors.onSurfaceVariant
                    font.pixelSize: 15
                }
                Label {
                    objectName: "selectorDescription"
                    width: parent.width - parent.leftPadding - parent.rightPadding
                    visible: text !== ""
                    text: combo.currentIndex >= 0 ? selector.description : ""
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.colors.onSurfaceVariant
                    font.pixelSize: 12
                }
            }
        }
        delegate: ItemDelegate {
            required property string label
            required property string description
            required property int index
            objectName: "choice:" + label
            Accessible.name: label
            Accessible.description: description
            width: ListView.view ? ListView.view.width : combo.width
            highlighted: combo.highlightedIndex === index
            contentItem: Column {
                spacing: 1
                Label {
                    width: parent.width
                    text: label
                    elide: Text.ElideRight
                    color: AppTheme.colors.onSurface
                }
                Label {
                    width: parent.width
                    text: description
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.colors.onSurfaceVariant
                    font.pixelSize: 12
                }
            }
        }
        popup.height: Math.min(popup.contentItem.implicitHeight + popup.topPadding + popup.bottomPadding, 320)
    }

    TextActionButton {
        id: openWorkflows
        objectName: "openWorkflowsButton"
        visible: selector.emptyText !== ""
        anchors.right: parent.right
        anchors.rightMargin: 36
        anchors.verticalCenter: combo.verticalCenter
        text: qsTr("Open Workflows")
        iconName: "arrow_forward"
        iconAfterText: true
        onClicked: selector.workflowsRequested()
    }

    // The label sits on the frame's top edge.
    Rectangle {
        x: 10
        y: 4 - height / 2
        width: floating.implicitWidth + 8
        height: floating.implicitHeight
        color: AppTheme.colors.windowBackground
        Label {
            id: floating
            anchors.centerIn: parent
            text: selector.label
            font.pixelSize: 12
            color: combo.activeFocus || combo.popup.visible ? AppTheme.colors.primary
                                                            : AppTheme.colors.onSurfaceVariant
        }
    }
}
