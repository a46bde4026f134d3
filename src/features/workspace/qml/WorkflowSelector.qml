import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Workspace

// An outlined drop-down field with a floating label; always shows the row currentChoice
// (-1: empty), whatever changed it.
Item {
    id: selector
    property string label
    property var choices
    property int currentChoice: -1
    signal chosen(string id)

    implicitHeight: 56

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
        contentItem: Label {
            leftPadding: 14
            rightPadding: combo.indicator.width + 4
            text: combo.displayText
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: AppTheme.colors.onSurface
            font.pixelSize: 15
        }
        delegate: ItemDelegate {
            required property string label
            required property int index
            objectName: "choice:" + label
            width: ListView.view ? ListView.view.width : combo.width
            highlighted: combo.highlightedIndex === index
            contentItem: Label {
                text: parent.label
                elide: Text.ElideRight
                color: AppTheme.colors.onSurface
                verticalAlignment: Text.AlignVCenter
            }
        }
        popup.height: Math.min(popup.contentItem.implicitHeight + popup.topPadding + popup.bottomPadding, 320)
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
