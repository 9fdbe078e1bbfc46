pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// "/inventory-import": the title bar over the import's body.
Rectangle {
    id: screen

    required property InventoryImportController controller

    color: KitTheme.colors.surface

    AppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: L10n.tr.format("inventoryImportAppBarTitle")
        backVisible: screen.controller.canGoBack
        onBackClicked: screen.controller.back()
    }

    InventoryImportLayout {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        controller: screen.controller
    }
}
