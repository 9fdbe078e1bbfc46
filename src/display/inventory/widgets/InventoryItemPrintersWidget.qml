pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// An item's printer switches: a header with "Printers" and "Restore
// Default", then one switch per printer, wrapped. Each entry holds the
// printer's name and its link's id, isActive, isDeleted and isDefault.
Column {
    id: box

    property var printers: []
    property var changeAction: null
    property var restoreAction: null

    spacing: 8

    Item {
        width: box.width
        height: restore.implicitHeight
        VelmarText {
            objectName: "inventoryPrintersTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.tr.format("reportsContentPrinters")
            font.bold: true
        }
        VelmarTextButton {
            id: restore
            objectName: "inventoryPrintersRestore"
            anchors.right: parent.right
            text: L10n.tr.format("reportsContentRestoreDefault")
            iconCodePoint: 0xE912
            tapAction: () => KitFields.call(box.restoreAction)
        }
    }
    Flow {
        width: box.width
        spacing: 30
        Repeater {
            model: box.printers
            CustomSwitchTileWithIconInside {
                id: tile
                required property var modelData
                required property int index
                readonly property var shown: InventoryWidgets.printerSwitch(tile.modelData)
                objectName: "inventoryPrinter" + tile.index
                title: tile.modelData.name
                value: tile.shown.on
                showCheck: tile.shown.marked
                changeAction: next => KitFields.call(box.changeAction, tile.modelData, next)
            }
        }
    }
}
