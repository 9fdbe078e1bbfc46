pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// The happy hours list: the bar with the drawer, the filter and the more
// button (their sheets change nothing), a search, the add tile and the
// entries by name.
Rectangle {
    id: screen

    required property HappyHourController controller

    color: KitTheme.colors.surface

    InventoryTitleBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        glyph: "☰"
        title: L10n.tr.format("inventoryHappyHours")
        tapAction: () => screen.controller.openDrawer()
        glyphObjectName: "happyHourMenu"
        titleObjectName: "happyHourTitle"
        KitIcon {
            id: moreIcon
            objectName: "happyHourMore"
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            size: 28
            name: "more_vert"
            color: KitTheme.colors.onSurface
            TapHandler { onTapped: screen.controller.showSheet(HappyHourController.FieldsSheet) }
        }
        KitIcon {
            objectName: "happyHourFilter"
            anchors { right: moreIcon.left; rightMargin: 16; verticalCenter: parent.verticalCenter }
            size: 30
            name: "filter_list"
            color: KitTheme.colors.onSurface
            TapHandler { onTapped: screen.controller.showSheet(HappyHourController.FilterSheet) }
        }
    }

    InventorySearchTextField {
        id: searchField
        objectName: "happyHourSearch"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: 12 }
        height: 40
    }

    InventoryAddNewObjectWidget {
        id: addTile
        objectName: "happyHourAdd"
        anchors { left: parent.left; right: parent.right; top: searchField.bottom; margins: 12 }
        label: L10n.tr.format("inventoryAddHappyHourPlus")
        tapAction: () => screen.controller.add()
    }

    VelmarText {
        id: nameLabel
        anchors { left: parent.left; top: addTile.bottom; leftMargin: 28; topMargin: 16 }
        text: L10n.tr.format("inventoryName")
        font.bold: true
        color: KitTheme.colors.onSurface
    }

    ListView {
        objectName: "happyHourList"
        anchors { left: parent.left; right: parent.right; top: nameLabel.bottom; bottom: parent.bottom; margins: 12 }
        clip: true
        model: screen.controller.entries
        delegate: Item {
            id: entryRow
            required property string title
            width: ListView.view.width
            height: 56
            VelmarText {
                anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                text: entryRow.title
                textFormat: Text.PlainText
                color: KitTheme.colors.onSurface
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 1
                color: KitTheme.screenColors.divider
            }
        }
    }

    InventorySheetFrame {
        objectName: "happyHourFilterSheet"
        visible: screen.controller.sheet === HappyHourController.FilterSheet
        closeAction: () => screen.controller.showSheet(HappyHourController.NoSheet)
        FilterAndSort { width: parent.width }
    }
    InventorySheetFrame {
        objectName: "happyHourFieldsSheet"
        visible: screen.controller.sheet === HappyHourController.FieldsSheet
        heightShare: 0.9
        closeAction: () => screen.controller.showSheet(HappyHourController.NoSheet)
        VisibleFieldsSettings { width: parent.width }
    }
}
