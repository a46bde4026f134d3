import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui

// An outlined drop-down field with its label on the frame. Always shows the entry currentChoice,
// whatever changed it; `chosen` reports the user's choice.
Item {
    id: picker
    property string label
    property var choices
    property string textRole: ""
    property int currentChoice: 0
    signal chosen(int index)

    implicitHeight: 60

    ComboBox {
        id: combo
        objectName: "combo"
        Accessible.name: picker.label
        anchors.fill: parent
        anchors.topMargin: 6
        model: picker.choices
        textRole: picker.textRole
        currentIndex: picker.currentChoice
        flat: true
        onActivated: (index) => {
            picker.chosen(index)
            // Back to what the settings say: a failed change must not stay on screen as if stored.
            currentIndex = Qt.binding(() => picker.currentChoice)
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
            required property int index
            // The entry's roles: `modelData` exists only for a list of texts, so it is read from
            // here rather than required (a list model with named roles has none).
            required property var model
            readonly property string entryText: picker.textRole !== "" ? model[picker.textRole] : model.modelData
            objectName: "choice:" + entryText
            Accessible.name: entryText
            width: ListView.view ? ListView.view.width : combo.width
            highlighted: combo.highlightedIndex === index
            contentItem: Label {
                text: parent.entryText
                elide: Text.ElideRight
                color: AppTheme.colors.onSurface
                verticalAlignment: Text.AlignVCenter
            }
        }
        popup.height: Math.min(popup.contentItem.implicitHeight + popup.topPadding + popup.bottomPadding, 320)
    }

    // The label sits on the frame's top edge, over the card's colour.
    Rectangle {
        x: 10
        y: 6 - height / 2
        width: floating.implicitWidth + 8
        height: floating.implicitHeight
        color: AppTheme.colors.surfaceContainerLow
        Label {
            id: floating
            anchors.centerIn: parent
            text: picker.label
            font.pixelSize: 12
            color: combo.activeFocus || combo.popup.visible ? AppTheme.colors.primary
                                                            : AppTheme.colors.onSurfaceVariant
        }
    }
}
