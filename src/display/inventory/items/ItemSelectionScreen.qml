pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// The item picker: the caller's title with the way back, the search, the
// add tile, the select-all box over the item rows and Apply at the bottom.
Rectangle {
    id: screen

    required property CataloguePicker controller

    color: KitTheme.colors.surface

    InventoryTitleBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: screen.controller.title
        tapAction: () => screen.controller.back()
        glyphObjectName: "itemSelectionBack"
    }

    InventorySearchTextField {
        id: searchField
        objectName: "itemSelectionSearch"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: 12 }
        changeAction: (text) => screen.controller.search(text)
        clearAction: () => screen.controller.search("")
    }

    InventoryAddNewObjectWidget {
        id: addTile
        objectName: "itemSelectionAdd"
        anchors { left: parent.left; right: parent.right; top: searchField.bottom; margins: 12 }
        label: L10n.tr.format("reportsContentAddItem")
        tapAction: () => screen.controller.add()
    }

    // The column titles, not sortable, behind the select-all box.
    Item {
        id: titles
        anchors { left: parent.left; right: parent.right; top: addTile.bottom; margins: 12 }
        height: 48

        Row {
            anchors { fill: parent; leftMargin: 4; rightMargin: 16 }
            spacing: 12
            VelmarCheckbox {
                objectName: "itemSelectionAll"
                anchors.verticalCenter: parent.verticalCenter
                shrinkWrap: true
                value: screen.controller.allTicked ? 1 : 0
                changeAction: (next) => screen.controller.setAllTicked(next === 1)
            }
            InventorySItemCellsRow {
                width: titles.width - 72
                height: titles.height
                isTitle: true
                fields: screen.controller.titleFields
                texts: screen.controller.titleTexts
            }
        }
    }

    ListView {
        objectName: "itemSelectionList"
        anchors { left: parent.left; right: parent.right; top: titles.bottom; bottom: apply.top; leftMargin: 12; rightMargin: 12; bottomMargin: 12 }
        clip: true
        model: screen.controller.rows
        delegate: Item {
            id: itemRow
            required property int index
            required property var cellFields
            required property var cellTexts
            required property string ownColour
            required property bool ticked
            width: ListView.view.width
            height: 52

            MouseArea {
                anchors.fill: parent
                onClicked: screen.controller.setTicked(itemRow.index, !itemRow.ticked)
            }
            Row {
                anchors { left: parent.left; right: parent.right; leftMargin: 4; rightMargin: 16; verticalCenter: parent.verticalCenter }
                spacing: 12
                VelmarCheckbox {
                    anchors.verticalCenter: parent.verticalCenter
                    shrinkWrap: true
                    value: itemRow.ticked ? 1 : 0
                    changeAction: (next) => screen.controller.setTicked(itemRow.index, next === 1)
                }
                InventorySItemCellsRow {
                    width: itemRow.width - 72
                    height: itemRow.height
                    fields: itemRow.cellFields
                    texts: itemRow.cellTexts
                    ownColour: itemRow.ownColour
                }
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 1
                color: KitTheme.screenColors.divider
            }
        }
    }

    CommonPrimaryButton {
        id: apply
        objectName: "itemSelectionApply"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
        label: L10n.tr.format("orderOrderCheckoutScreenButtonsApply")
        pressAction: () => screen.controller.apply()
    }
}
