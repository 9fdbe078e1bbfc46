pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Inventory

// The Yorv inventory: from 600 units a side list of the tabs beside the
// page, below that a tab bar above it. The page is the shown tab's app bar
// over its add tile and list. A tap outside a field drops the keyboard.
Rectangle {
    id: screen

    required property DravonInventoryController controller

    color: KitTheme.colors.surface

    // The page outlives its controller for a moment when it is closed.
    onWidthChanged: if (screen.controller !== null) screen.controller.setWidth(screen.width)
    Component.onCompleted: screen.controller.setWidth(screen.width)

    // Taps that no control takes end the editing of a field.
    TapHandler {
        objectName: "dravonInventoryUnfocus"
        onTapped: screen.forceActiveFocus()
    }

    component TabEntry: Rectangle {
        id: entry
        required property int index
        required property string modelData
        objectName: "dravonInventoryTab" + entry.index
        width: parent ? parent.width : 0
        height: 48
        radius: 8
        color: entry.index === screen.controller.selectedTab ? KitTheme.screenColors.muted : "transparent"
        Behavior on color { ColorAnimation { duration: 200 } }
        Row {
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 12
            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                size: 24
                name: ["inventory_2", "category", "tune"][entry.index]
                color: KitTheme.colors.onSurface
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: L10n.tr.format(entry.modelData)
                color: KitTheme.colors.onSurface
                font.pixelSize: 16
            }
        }
        MouseArea { anchors.fill: parent; onClicked: screen.controller.selectTab(entry.index) }
    }

    // The side list of a wide window.
    Column {
        id: sideList
        objectName: "dravonInventorySideList"
        visible: !screen.controller.narrow
        width: screen.controller.narrow ? 0 : screen.width / 5
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: 8 }
        spacing: 4
        Repeater {
            model: screen.controller.tabKeys
            delegate: TabEntry {}
        }
    }
    Rectangle {
        id: sideDivider
        visible: sideList.visible
        anchors { left: sideList.right; top: parent.top; bottom: parent.bottom; leftMargin: 8 }
        width: visible ? 1 : 0
        color: KitTheme.screenColors.divider
    }

    // The tab bar of a narrow window.
    Row {
        id: tabBar
        objectName: "dravonInventoryTabBar"
        visible: screen.controller.narrow
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: visible ? 50 : 0
        Repeater {
            model: screen.controller.tabKeys
            delegate: Item {
                id: barTab
                required property int index
                required property string modelData
                objectName: "dravonInventoryBarTab" + barTab.index
                width: tabBar.width / 3
                height: tabBar.height
                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: L10n.tr.format(barTab.modelData)
                    color: KitTheme.colors.onSurface
                    font.pixelSize: 15
                }
                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: 3
                    visible: barTab.index === screen.controller.selectedTab
                    color: KitTheme.screenColors.primary
                }
                MouseArea { anchors.fill: parent; onClicked: screen.controller.selectTab(barTab.index) }
            }
        }
    }

    Item {
        id: page
        anchors {
            left: sideList.visible ? sideDivider.right : parent.left
            right: parent.right
            top: tabBar.bottom
            bottom: parent.bottom
        }

        // The app bar.
        Item {
            id: bar
            objectName: "dravonInventoryBar"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 56
            Row {
                anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                spacing: 8
                KitIcon {
                    objectName: "dravonInventoryBack"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: screen.controller.canPop
                    size: 28
                    name: "arrow_back"
                    color: KitTheme.colors.onSurface
                    MouseArea { anchors.fill: parent; onClicked: screen.controller.back() }
                }
                KitIcon {
                    objectName: "dravonInventoryMenu"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !screen.controller.canPop
                    size: 28
                    name: "menu"
                    color: KitTheme.colors.onSurface
                    MouseArea { anchors.fill: parent; onClicked: screen.controller.openDrawer() }
                }
                Row {
                    objectName: "dravonInventoryTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: screen.controller.titleShown
                    spacing: 6
                    KitIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 24
                        name: "inventory_2"
                        color: KitTheme.colors.onSurface
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: L10n.tr.format(screen.controller.titleKey)
                        color: KitTheme.colors.onSurface
                        font.pixelSize: 20
                        font.bold: true
                    }
                }
            }
            Row {
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                spacing: 8
                layoutDirection: Qt.LeftToRight
                KitIcon {
                    objectName: "dravonInventoryFilter"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: screen.controller.filterShown
                    size: 26
                    name: "filter_list"
                    color: KitTheme.colors.onSurface
                    MouseArea { anchors.fill: parent; onClicked: screen.controller.openFilter() }
                }
                KitIcon {
                    objectName: "dravonInventorySearchOpen"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: screen.controller.page !== DravonInventoryController.Import && !screen.controller.searchFieldShown
                    size: 26
                    name: "search"
                    color: KitTheme.colors.onSurface
                    MouseArea { anchors.fill: parent; onClicked: screen.controller.openSearch() }
                }
                Rectangle {
                    objectName: "dravonInventorySearch"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: screen.controller.searchFieldShown
                    width: Math.min(350, page.width - 120)
                    height: 40
                    radius: 20
                    color: KitTheme.screenColors.fieldFill
                    KitIcon {
                        id: searchIcon
                        anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
                        size: 20
                        name: "search"
                        color: KitTheme.screenColors.muted
                    }
                    TextInput {
                        id: field
                        objectName: "dravonInventorySearchField"
                        anchors {
                            left: searchIcon.right; leftMargin: 8
                            right: clear.left; rightMargin: 4
                            verticalCenter: parent.verticalCenter
                        }
                        clip: true
                        text: screen.controller.searchText
                        color: KitTheme.colors.onSurface
                        font.pixelSize: 15
                        onTextEdited: screen.controller.setSearchText(field.text)
                        onActiveFocusChanged: if (!field.activeFocus) screen.controller.searchFocusLost()
                        onVisibleChanged: if (field.visible && screen.controller.narrow) field.forceActiveFocus()
                        Text {
                            anchors.fill: parent
                            verticalAlignment: Text.AlignVCenter
                            visible: field.text === ""
                            textFormat: Text.PlainText
                            text: L10n.tr.format(screen.controller.searchHintKey)
                            color: KitTheme.screenColors.muted
                            font.pixelSize: 15
                            elide: Text.ElideRight
                        }
                    }
                    KitIcon {
                        id: clear
                        objectName: "dravonInventorySearchClear"
                        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                        size: 20
                        name: "close"
                        color: KitTheme.screenColors.muted
                        MouseArea { anchors.fill: parent; onClicked: screen.controller.clearSearch() }
                    }
                }
                KitIcon {
                    objectName: "dravonInventoryImportOpen"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: screen.controller.page !== DravonInventoryController.Import && screen.controller.titleShown
                    size: 26
                    name: "upload_file"
                    color: KitTheme.colors.onSurface
                    MouseArea { anchors.fill: parent; onClicked: screen.controller.openImport() }
                }
                KitIcon {
                    objectName: "dravonInventoryExport"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: screen.controller.exportOffered && screen.controller.page !== DravonInventoryController.Import
                             && screen.controller.titleShown
                    size: 26
                    name: "download"
                    color: KitTheme.colors.onSurface
                    MouseArea { anchors.fill: parent; onClicked: screen.controller.exportInventory() }
                }
                KitIcon {
                    objectName: "dravonInventoryReload"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: screen.controller.wideActionsShown && screen.controller.page !== DravonInventoryController.Import
                    size: 26
                    name: "refresh"
                    color: KitTheme.colors.onSurface
                    MouseArea { anchors.fill: parent; onClicked: screen.controller.reload() }
                }
                Text {
                    objectName: "dravonInventoryEmployee"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: screen.controller.wideActionsShown || screen.controller.page === DravonInventoryController.Import
                    textFormat: Text.PlainText
                    text: screen.controller.employeeName
                    color: KitTheme.screenColors.muted
                    font.pixelSize: 15
                    MouseArea { anchors.fill: parent; onClicked: screen.controller.lock() }
                }
                KitIcon {
                    objectName: "dravonInventoryMore"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: screen.controller.moreShown
                    size: 26
                    name: "more_vert"
                    color: KitTheme.colors.onSurface
                    MouseArea { anchors.fill: parent; onClicked: screen.controller.openMore() }
                }
            }
        }

        // The add tile, then the list.
        Rectangle {
            id: addTile
            objectName: "dravonInventoryAdd"
            visible: screen.controller.page !== DravonInventoryController.Import
            anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: 12 }
            height: visible ? 56 : 0
            radius: 8
            border.width: 1
            border.color: KitTheme.screenColors.divider
            color: "transparent"
            Text {
                anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                text: L10n.tr.format(screen.controller.addLabelKey)
                color: KitTheme.screenColors.primary
                font.pixelSize: 16
                font.bold: true
            }
            MouseArea { anchors.fill: parent; onClicked: screen.controller.add() }
        }
        // The import tab's body, with the tab's own import.
        Repeater {
            model: screen.controller !== null && screen.controller.importer !== null ? [screen.controller.importer] : []
            delegate: InventoryImportLayout {
                required property InventoryImportController modelData
                objectName: "dravonInventoryImport"
                x: 0
                y: bar.height
                width: page.width
                height: page.height - bar.height
                controller: modelData
            }
        }
        // The categories tab's list, as the categories dashboard shows it.
        Repeater {
            model: screen.controller !== null && screen.controller.categoryViews !== null ? [screen.controller.categoryViews] : []
            delegate: CategoriesHeaderListView {
                required property CategoryListViews modelData
                objectName: "dravonInventoryCategories"
                x: 12
                y: addTile.y + addTile.height + 12
                width: page.width - 24
                height: page.height - y - 12
                views: modelData
            }
        }
        ListView {
            objectName: "dravonInventoryList"
            visible: screen.controller.page !== DravonInventoryController.Import && screen.controller.categoryViews === null
                     && screen.controller.modifierList === null
            anchors { left: parent.left; right: parent.right; top: addTile.bottom; bottom: parent.bottom; margins: 12 }
            clip: true
            model: screen.controller.rows
            delegate: Item {
                id: listRow
                required property int index
                required property string name
                required property var cellFields
                required property var cellTexts
                required property string ownColour
                width: ListView.view.width
                height: listRow.cellFields.length > 0 ? 56 : 48
                MouseArea {
                    objectName: "dravonInventoryRow"
                    anchors.fill: parent
                    onClicked: screen.controller.open(listRow.index)
                }
                // An item shows the catalogue's cells; a category or modifier group its name.
                InventorySItemCellsRow {
                    visible: listRow.cellFields.length > 0
                    anchors { fill: parent; leftMargin: 16; rightMargin: 16 }
                    fields: listRow.cellFields
                    texts: listRow.cellTexts
                    ownColour: listRow.ownColour
                }
                Text {
                    visible: listRow.cellFields.length === 0
                    anchors { left: parent.left; right: parent.right; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: listRow.name
                    elide: Text.ElideRight
                    font.pixelSize: 16
                    color: KitTheme.colors.onSurface
                }
                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: 1
                    color: KitTheme.screenColors.divider
                }
            }
        }
        // The modifiers tab: the group headings and the group rows in one
        // scrolling list; each row's menu edits, copies or deletes it.
        Repeater {
            model: screen.controller !== null && screen.controller.modifierList !== null
                   ? [screen.controller.modifierList] : []
            delegate: Flickable {
                id: groupPage
                required property ModifiersDashboardController modelData
                objectName: "dravonModifierGroups"
                x: 12
                y: addTile.y + addTile.height + 12
                width: page.width - 24
                height: page.height - groupPage.y - 12
                contentHeight: groupColumn.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                function shows(key) {
                    return groupPage.modelData.columns.length >= 0 && groupPage.modelData.shows(key);
                }

                Column {
                    id: groupColumn
                    width: groupPage.width
                    ModifierColumnsRow {
                        objectName: "dravonModifierHeadings"
                        width: groupColumn.width
                        heading: true
                        menuColumn: 72
                        nameText: L10n.tr.format("reportsContentGroupName")
                        priceText: groupPage.shows("price") ? L10n.tr.format("reportsContentPrice") : ""
                        minText: groupPage.shows("min") ? L10n.tr.format("reportsContentMin") : ""
                        maxText: groupPage.shows("max") ? L10n.tr.format("reportsContentMax") : ""
                    }
                    CustomLoadingIndicator {
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: groupPage.modelData.loading
                        color: KitTheme.colors.primary
                    }
                    Repeater {
                        objectName: "dravonModifierRows"
                        model: groupPage.modelData.groups
                        delegate: ModifierColumnsRow {
                            id: groupRow
                            required property int index
                            required property string name
                            required property string price
                            required property string minCount
                            required property string maxCount
                            objectName: "dravonModifierRow" + groupRow.index
                            width: groupColumn.width
                            nameText: groupRow.name
                            priceText: groupPage.shows("price") ? groupRow.price : ""
                            minText: groupPage.shows("min") ? groupRow.minCount : ""
                            maxText: groupPage.shows("max") ? groupRow.maxCount : ""
                            dragHandle: true
                            tapAction: () => groupPage.modelData.editGroup(groupRow.index)
                            editAction: () => groupPage.modelData.editGroup(groupRow.index)
                            copyAction: () => groupPage.modelData.copyGroup(groupRow.index)
                            deleteAction: () => groupPage.modelData.deleteGroup(groupRow.index)
                        }
                    }
                }
            }
        }
    }
    Repeater {
        model: screen.controller !== null && screen.controller.modifierList !== null
               ? [screen.controller.modifierList] : []
        delegate: Item {
            id: groupSheets
            required property ModifiersDashboardController modelData
            anchors.fill: parent
            z: 10
            visible: screen.controller.modifierColumnsOpen || screen.controller.modifierFilterOpen
                     || groupSheets.modelData.deleting
            ModifierColumnsSheet {
                objectName: "dravonModifierColumns"
                columns: groupSheets.modelData.columns
                open: screen.controller.modifierColumnsOpen
                applyAction: (keys) => groupSheets.modelData.applyColumns(keys)
                closeAction: () => screen.controller.closeModifierColumns()
            }
            InventorySheetFrame {
                objectName: "dravonModifierFilter"
                visible: screen.controller.modifierFilterOpen
                closeAction: () => screen.controller.closeFilter()
                FilterAndSort {
                    width: parent.width
                }
            }
            // While a delete runs.
            Rectangle {
                objectName: "dravonModifierDeleting"
                anchors.fill: parent
                visible: groupSheets.modelData.deleting
                color: KitTheme.screenColors.scrim
                MouseArea { anchors.fill: parent }
                CustomLoadingIndicator {
                    anchors.centerIn: parent
                    color: KitTheme.colors.onPrimary
                }
            }
        }
    }
    Repeater {
        model: screen.controller.categoryViews !== null ? [screen.controller.categoryViews] : []
        delegate: CategoriesListSheets {
            required property CategoryListViews modelData
            views: modelData
        }
    }
    Repeater {
        model: screen.controller.itemsFilter !== null ? [screen.controller.itemsFilter] : []
        delegate: InventorySheetFrame {
            id: filterFrame
            required property ItemsFilterSheet modelData
            objectName: "dravonInventoryFilterSheet"
            closeAction: () => screen.controller.closeFilter()
            ItemsFilterSheetView {
                width: parent.width
                sheet: filterFrame.modelData
                doneAction: () => screen.controller.closeFilter()
            }
        }
    }
}
