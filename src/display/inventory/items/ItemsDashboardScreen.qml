pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Inventory

// The items dashboard: the bar with the way back (or the drawer), the
// filter and the more menu, the search, the add tile, the sortable titles
// over the item rows; a row opens its editor, a long press on its handle
// drags it to another place.
Rectangle {
    id: screen

    required property ItemsDashboardController controller

    color: KitTheme.colors.surface

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        color: KitTheme.colors.surface

        VelmarText {
            objectName: "itemsDashboardBack"
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            text: screen.controller.canPop ? "←" : "☰"
            textStyle: KitTheme.text.titleLarge
            color: KitTheme.colors.onSurface
            MouseArea {
                anchors.fill: parent
                anchors.margins: -12
                onClicked: screen.controller.canPop ? screen.controller.back() : screen.controller.openDrawer()
            }
        }
        VelmarText {
            anchors.centerIn: parent
            text: L10n.tr.format("reportsContentItems")
            font.pixelSize: 18
            font.bold: true
            color: KitTheme.colors.onSurface
        }
        KitIcon {
            id: moreIcon
            objectName: "itemsDashboardMore"
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            size: 28
            name: "more_vert"
            color: KitTheme.colors.onSurface
            TapHandler { onTapped: moreMenu.open() }
            KitMenu {
                id: moreMenu
                y: 50
                MenuItem {
                    objectName: "itemsDashboardExport"
                    height: 48
                    text: L10n.tr.format("inventoryItemsExport")
                    onTriggered: screen.controller.exportItems()
                }
                MenuItem {
                    objectName: "itemsDashboardColumns"
                    height: 48
                    text: L10n.tr.format("inventoryItemsTableSettings")
                    onTriggered: screen.controller.openColumns()
                }
            }
        }
        KitIcon {
            objectName: "itemsDashboardFilter"
            anchors { right: moreIcon.left; rightMargin: 16; verticalCenter: parent.verticalCenter }
            size: 30
            name: "filter_list"
            color: KitTheme.colors.onSurface
            TapHandler { onTapped: screen.controller.openFilter() }
        }
    }

    InventorySearchTextField {
        id: searchField
        objectName: "itemsDashboardSearch"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: 12 }
        changeAction: (text) => screen.controller.search(text)
        clearAction: () => screen.controller.search("")
    }

    InventoryAddNewObjectWidget {
        id: addTile
        objectName: "itemsDashboardAdd"
        anchors { left: parent.left; right: parent.right; top: searchField.bottom; margins: 12 }
        label: L10n.tr.format("reportsContentAddItemPlus")
        tapAction: () => screen.controller.add()
    }

    InventorySItemCellsRow {
        id: titles
        objectName: "itemsDashboardTitles"
        anchors { left: parent.left; right: parent.right; top: addTile.bottom; leftMargin: 28; rightMargin: 28; topMargin: 12 }
        height: implicitHeight
        isTitle: true
        fields: screen.controller.titleFields
        texts: screen.controller.titleTexts
        icons: screen.controller.titleIcons
        sortAction: (field) => screen.controller.sortBy(field)
    }

    ListView {
        id: list
        objectName: "itemsDashboardList"
        // The row a drag lifted, and the row it would land on.
        property int dragged: -1
        property int target: -1

        anchors { left: parent.left; right: parent.right; top: titles.bottom; bottom: parent.bottom; margins: 12 }
        clip: true
        interactive: dragged < 0
        // A row scrolled out is handed the next row's values rather than
        // made again: making and freeing rows was most of a scroll step.
        reuseItems: true
        model: screen.controller.rows
        delegate: Item {
            id: itemRow
            required property int index
            required property var cellFields
            required property var cellTexts
            required property string ownColour
            required property bool waiting
            width: ListView.view.width
            height: 56
            ListView.onPooled: cells.pooled = true
            ListView.onReused: cells.pooled = false

            Rectangle {
                anchors.fill: parent
                visible: list.dragged === itemRow.index || list.target === itemRow.index
                color: KitTheme.screenColors.fieldFill
            }
            MouseArea {
                anchors.fill: parent
                onClicked: screen.controller.open(itemRow.index)
            }
            InventorySItemCellsRow {
                id: cells
                anchors { fill: parent; leftMargin: 16; rightMargin: 16 }
                fields: itemRow.cellFields
                texts: itemRow.cellTexts
                ownColour: itemRow.ownColour
                waiting: itemRow.waiting
                inMenuAction: (inMenu) => screen.controller.setInMenu(itemRow.index, inMenu)
            }
            MouseArea {
                objectName: "itemsDashboardHandle" + itemRow.index
                anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                width: 48
                pressAndHoldInterval: 500
                preventStealing: list.dragged >= 0
                onPressAndHold: { list.dragged = itemRow.index; list.target = itemRow.index; }
                onPositionChanged: mouse => {
                    if (list.dragged < 0) return;
                    const point = mapToItem(list.contentItem, mouse.x, mouse.y);
                    const at = list.indexAt(10, point.y);
                    if (at >= 0) list.target = at;
                }
                onReleased: {
                    const from = list.dragged;
                    const to = list.target;
                    list.dragged = -1;
                    list.target = -1;
                    // The new place counts the dragged row still in its old one.
                    if (from >= 0 && to >= 0 && from !== to)
                        screen.controller.reorder(from, to > from ? to + 1 : to);
                }
                onCanceled: { list.dragged = -1; list.target = -1; }
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 1
                color: KitTheme.screenColors.divider
            }
        }
    }

    // Each sheet is made as it opens, from the controller's fresh copy of the list's choices.
    Repeater {
        model: screen.controller.filterSheet !== null ? [screen.controller.filterSheet] : []
        delegate: InventorySheetFrame {
            id: filterFrame
            required property ItemsFilterSheet modelData
            objectName: "itemsDashboardFilterSheet"
            closeAction: () => screen.controller.closeSheets()
            ItemsFilterSheetView {
                width: parent.width
                sheet: filterFrame.modelData
                doneAction: () => screen.controller.closeSheets()
            }
        }
    }
    Repeater {
        model: screen.controller.columnsSheet !== null ? [screen.controller.columnsSheet] : []
        delegate: InventorySheetFrame {
            id: columnsFrame
            required property ItemsColumnsSheet modelData
            objectName: "itemsDashboardColumnsSheet"
            heightShare: 0.9
            closeAction: () => screen.controller.closeSheets()
            ItemsColumnsSheetView {
                width: parent.width
                sheet: columnsFrame.modelData
                doneAction: () => screen.controller.closeSheets()
            }
        }
    }
}
