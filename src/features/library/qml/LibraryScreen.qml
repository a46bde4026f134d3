import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillmar.Ui
import Quillmar.Library

// The Workflows page: the header (kind switch, count, favourites, import, export all, refresh,
// search, new) above the grid of cards or the empty state.
Item {
    id: screen
    objectName: "libraryScreen"
    required property LibraryScreenModel model
    required property LibraryQmlDialogs dialogs
    // The replacements list is edited in a dialog of the templates feature; the shell opens it.
    signal replacementsRequested()
    // So is the keyword list; the button shows its size.
    signal keywordListRequested()
    property string keywordListText: qsTr("Keywords")

    readonly property real margin: 16

    BusyIndicator {
        objectName: "libraryLoading"
        anchors.centerIn: parent
        visible: screen.model.isLoading
        running: visible
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: screen.margin
        spacing: 12
        visible: !screen.model.isLoading

        Rectangle {
            objectName: "libraryHeader"
            Layout.fillWidth: true
            implicitHeight: headerColumn.implicitHeight + 24
            radius: 16
            color: AppTheme.colors.surfaceContainerLow
            border.width: 1
            border.color: AppTheme.colors.outlineVariant

            ColumnLayout {
                id: headerColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 12
                spacing: 12

                Flow {
                    Layout.fillWidth: true
                    spacing: 8

                    Row {
                        objectName: "kindSwitch"
                        spacing: 0
                        Repeater {
                            model: [{ label: QT_TR_NOOP("Metadata"), icon: "layers" }, { label: QT_TR_NOOP("Rename"), icon: "text_format" }]
                            Button {
                                id: segment
                                required property var modelData
                                required property int index
                                objectName: "kind_" + modelData.label
                                Accessible.name: qsTr(modelData.label)
                                readonly property bool selected: screen.model.kind === index
                                implicitHeight: 40
                                leftPadding: 16
                                rightPadding: 16
                                onClicked: screen.model.kind = index
                                contentItem: Row {
                                    spacing: 6
                                    MaterialIcon {
                                        name: segment.modelData.icon
                                        size: 18
                                        color: segment.selected ? AppTheme.colors.onSecondaryContainer
                                                                : AppTheme.colors.onSurface
                                        anchors.verticalCenter: parent.verticalCenter
                                    }
                                    Label {
                                        text: qsTr(segment.modelData.label)
                                        font.pixelSize: 14
                                        font.weight: Font.Medium
                                        color: segment.selected ? AppTheme.colors.onSecondaryContainer
                                                                : AppTheme.colors.onSurface
                                        anchors.verticalCenter: parent.verticalCenter
                                    }
                                }
                                background: Rectangle {
                                    color: segment.selected ? AppTheme.colors.secondaryContainer : "transparent"
                                    border.width: 1
                                    border.color: AppTheme.colors.outline
                                    radius: 20
                                }
                            }
                        }
                    }
                    LibraryChip {
                        objectName: "countChip"
                        height: 40
                        iconName: "inbox"
                        text: screen.model.countText
                    }
                    LibraryChip {
                        objectName: "favoritesFilter"
                        height: 40
                        iconName: screen.model.favoritesOnly ? "star" : "star_border"
                        text: qsTr("Favorites")
                        selected: screen.model.favoritesOnly
                        clickable: true
                        onClicked: screen.model.favoritesOnly = !screen.model.favoritesOnly
                    }
                    LibraryOutlinedButton {
                        objectName: "importButton"
                        text: qsTr("Import")
                        iconName: "file_download"
                        onClicked: screen.model.importItems()
                    }
                    LibraryOutlinedButton {
                        objectName: "exportAllButton"
                        text: qsTr("Export All")
                        iconName: "share"
                        onClicked: screen.model.exportAll()
                    }
                    LibraryOutlinedButton {
                        objectName: "replacementsButton"
                        text: qsTr("Replacements")
                        iconName: "short_text"
                        onClicked: screen.replacementsRequested()
                    }
                    LibraryOutlinedButton {
                        objectName: "keywordListButton"
                        text: screen.keywordListText
                        iconName: "label"
                        onClicked: screen.keywordListRequested()
                    }
                    IconActionButton {
                        objectName: "refreshButton"
                        iconName: "refresh"
                        toolTipText: qsTr("Refresh")
                        onClicked: screen.model.refresh()
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    TextField {
                        id: search
                        objectName: "searchField"
                        Layout.fillWidth: true
                        placeholderText: screen.model.searchHint
                        Accessible.name: screen.model.searchHint
                        leftPadding: 40
                        onTextEdited: screen.model.setSearchQuery(text)
                        MaterialIcon {
                            name: "search"
                            size: 20
                            color: AppTheme.colors.onSurfaceVariant
                            anchors.left: parent.left
                            anchors.leftMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                    FilledButton {
                        objectName: "newButton"
                        iconName: "add"
                        text: screen.model.newButtonText
                        onClicked: screen.model.createNew()
                    }
                }
            }
        }

        Item {
            objectName: "itemArea"
            Layout.fillWidth: true
            Layout.fillHeight: true

            WorkflowEmptyState {
                anchors.centerIn: parent
                visible: screen.model.isEmpty
                iconName: screen.model.kindIcon
                title: screen.model.emptyTitle
                text: screen.model.emptyText
                buttonText: screen.model.emptyButtonText
                onCreateRequested: screen.model.createNew()
            }

            GridView {
                id: grid
                objectName: "libraryGrid"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                // Each cell carries the gap after its card; the last column's gap lies beyond the
                // area, so the cards fill its width exactly.
                width: parent.width + screen.model.cardGap
                visible: !screen.model.isEmpty
                clip: true
                readonly property int columns: screen.model.columnsFor(parent.width)
                readonly property real cellW: screen.model.cellWidthFor(parent.width)
                cellWidth: Math.floor(cellW + screen.model.cardGap)
                cellHeight: screen.model.cardHeight + screen.model.cardGap
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                model: screen.model.cards
                delegate: LibraryCard {
                    width: grid.cellWidth - screen.model.cardGap
                    height: screen.model.cardHeight
                    isRule: screen.model.kind === 1
                    onFavoriteToggled: screen.model.toggleFavorite(itemKey)
                    onActionChosen: (action) => screen.model.runAction(itemKey, action)
                }
            }
        }
    }

    ConfirmDeleteDialog {
        dialogs: screen.dialogs
    }
    ImportConflictDialog {
        dialogs: screen.dialogs
    }
}
