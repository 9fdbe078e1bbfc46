pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Inventory

// The items dashboard on the kit's list page: the way back (or the drawer),
// the title, the search, the filter and the more menu, "Add Item", the
// sortable titles over the item rows; a row opens its editor, a long press
// on its handle drags it to another place.
Rectangle {
    id: screen

    required property ItemsDashboardController controller
    // The row a drag lifted, and the row it would land on.
    property int dragged: -1
    property int target: -1

    color: KitTheme.colors.surface

    KitListPage {
        id: page
        objectName: "itemsDashboardPage"
        anchors.fill: parent
        controller: screen.controller.list
        titleKey: "reportsContentItems"
        addKey: "reportsContentAddItem"
        // The dashboard reads as it opens; a row taps open, none is selected.
        readsOnOpen: false
        selects: false
        // A row scrolled out is handed the next row's values rather than
        // made again: making and freeing rows was most of a scroll step.
        reuseRows: true
        rowsInteractive: screen.dragged < 0
        leading: [
            Item {
                objectName: "itemsDashboardBack"
                width: 48
                height: 48
                VelmarText {
                    anchors.centerIn: parent
                    text: screen.controller.canPop ? "←" : "☰"
                    textStyle: KitTheme.text.titleLarge
                    color: KitTheme.colors.onSurface
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: screen.controller.canPop ? screen.controller.back() : screen.controller.openDrawer()
                }
            }
        ]
        trailing: [
            Item {
                objectName: "itemsDashboardFilter"
                width: 48
                height: 48
                KitIcon { anchors.centerIn: parent; size: 30; name: "filter_list"; color: KitTheme.colors.onSurface }
                TapHandler { onTapped: screen.controller.openFilter() }
            },
            Item {
                objectName: "itemsDashboardMore"
                width: 48
                height: 48
                KitIcon { anchors.centerIn: parent; size: 28; name: "more_vert"; color: KitTheme.colors.onSurface }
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
        ]
        // The sortable titles, over the rows' cells.
        filters: [
            // The filter row starts 16 in and places its children itself;
            // the rows' cells sit 28 in on each side.
            Item {
                width: page.width - 32
                height: titles.implicitHeight
                InventorySItemCellsRow {
                    id: titles
                    objectName: "itemsDashboardTitles"
                    x: 12
                    width: parent.width - 24
                    height: implicitHeight
                    isTitle: true
                    fields: screen.controller.titleFields
                    texts: screen.controller.titleTexts
                    icons: screen.controller.titleIcons
                    sortAction: (field) => screen.controller.sortBy(field)
                }
            }
        ]
        delegate: Item {
            id: itemRow
            required property int index
            required property var cellFields
            required property var cellTexts
            required property string ownColour
            required property bool waiting
            width: ListView.view ? ListView.view.width : 0
            height: 56
            ListView.onPooled: cells.pooled = true
            ListView.onReused: cells.pooled = false

            Rectangle {
                anchors.fill: parent
                visible: screen.dragged === itemRow.index || screen.target === itemRow.index
                color: KitTheme.screenColors.fieldFill
            }
            InventorySItemCellsRow {
                id: cells
                anchors { fill: parent; leftMargin: 28; rightMargin: 28 }
                fields: itemRow.cellFields
                texts: itemRow.cellTexts
                ownColour: itemRow.ownColour
                waiting: itemRow.waiting
                inMenuAction: (inMenu) => screen.controller.setInMenu(itemRow.index, inMenu)
            }
            MouseArea {
                objectName: "itemsDashboardHandle" + itemRow.index
                anchors { right: parent.right; rightMargin: 12; top: parent.top; bottom: parent.bottom }
                width: 48
                pressAndHoldInterval: 500
                preventStealing: screen.dragged >= 0
                onPressAndHold: { screen.dragged = itemRow.index; screen.target = itemRow.index; }
                onPositionChanged: mouse => {
                    if (screen.dragged < 0) return;
                    const view = itemRow.ListView.view;
                    const point = mapToItem(view.contentItem, mouse.x, mouse.y);
                    const at = view.indexAt(10, point.y);
                    if (at >= 0) screen.target = at;
                }
                onReleased: {
                    const from = screen.dragged;
                    const to = screen.target;
                    screen.dragged = -1;
                    screen.target = -1;
                    // The new place counts the dragged row still in its old one.
                    if (from >= 0 && to >= 0 && from !== to)
                        screen.controller.reorder(from, to > from ? to + 1 : to);
                }
                onCanceled: { screen.dragged = -1; screen.target = -1; }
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
