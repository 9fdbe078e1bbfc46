pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// The items list's filter and sort sheet: the name order, the category,
// the price range and the deleted items, sent by "Show items".
Item {
    id: view

    required property ItemsFilterSheet sheet
    // Called once the filter was sent.
    property var doneAction: null

    implicitHeight: column.implicitHeight + 32

    VelmarTextController { id: minEntry; text: view.sheet.minText }
    VelmarTextController { id: maxEntry; text: view.sheet.maxText }

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        spacing: 12

        VelmarText {
            objectName: "itemsFilterTitle"
            text: L10n.tr.format("inventoryFilterTitle")
            font.pixelSize: 20
            font.bold: true
            color: KitTheme.colors.onSurface
        }
        InventoryCustomDropdownWidget {
            objectName: "itemsFilterDirection"
            width: column.width
            label: L10n.tr.format("inventoryFilterSortBy")
            items: view.sheet.directions
            value: view.sheet.direction
            changeAction: next => { if (next !== undefined && next !== null) view.sheet.direction = next; }
        }
        InventoryCustomDropdownWidget {
            objectName: "itemsFilterCategory"
            width: column.width
            label: L10n.tr.format("inventoryFilterCategory")
            items: view.sheet.categories
            value: view.sheet.category
            changeAction: next => { if (next !== undefined && next !== null) view.sheet.category = next; }
        }
        VelmarText {
            text: L10n.tr.format("inventoryFilterPrice")
            font.pixelSize: 18
            font.bold: true
            color: KitTheme.colors.onSurface
        }
        Row {
            width: column.width
            spacing: 12
            Repeater {
                model: [
                    { name: "itemsFilterFrom", key: "inventoryFilterFrom", entry: minEntry },
                    { name: "itemsFilterTo", key: "inventoryFilterTo", entry: maxEntry }
                ]
                delegate: Row {
                    id: bound
                    required property var modelData
                    width: (column.width - 12) / 2
                    spacing: 6
                    VelmarText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "$"
                        color: KitTheme.colors.onSurface
                    }
                    InventoryCustomTextFieldWidget {
                        objectName: bound.modelData.name
                        width: bound.width - 20
                        fieldLabel: L10n.tr.format(bound.modelData.key)
                        controller: bound.modelData.entry
                        input.inputMethodHints: Qt.ImhFormattedNumbersOnly
                    }
                }
            }
        }
        Row {
            spacing: 8
            VelmarCheckbox {
                objectName: "itemsFilterDeleted"
                anchors.verticalCenter: parent.verticalCenter
                value: view.sheet.showDeleted ? 1 : 0
                changeAction: next => view.sheet.showDeleted = next === 1
            }
            VelmarText {
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.tr.format("inventoryFilterShowDeleted")
                color: KitTheme.colors.onSurface
            }
        }
        CommonPrimaryButton {
            objectName: "itemsFilterShow"
            width: column.width
            label: L10n.tr.format("inventoryFilterShowItems")
            pressAction: () => {
                view.sheet.minText = minEntry.text;
                view.sheet.maxText = maxEntry.text;
                if (view.sheet.showItems())
                    KitFields.call(view.doneAction);
            }
        }
    }
}
