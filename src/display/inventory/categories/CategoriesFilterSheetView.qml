pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// The categories list's "Filter settings" sheet: the name order and the
// category, sent by "Apply".
Item {
    id: view

    required property CategoriesFilterSheet sheet
    // Called once the filter was sent.
    property var doneAction: null

    implicitHeight: column.implicitHeight + 32

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        spacing: 12

        VelmarText {
            objectName: "categoriesFilterTitle"
            text: L10n.tr.format("inventoryFilterSettings")
            font.pixelSize: 20
            font.bold: true
            color: KitTheme.colors.onSurface
        }
        InventoryCustomDropdownWidget {
            objectName: "categoriesFilterOrder"
            width: column.width
            label: L10n.tr.format("inventoryFilterSortBy")
            items: view.sheet.orders
            value: view.sheet.order
            changeAction: next => { if (next !== undefined && next !== null) view.sheet.order = next; }
        }
        InventoryCustomDropdownWidget {
            objectName: "categoriesFilterCategory"
            width: column.width
            label: L10n.tr.format("inventoryFilterCategory")
            items: view.sheet.categories
            value: view.sheet.category
            changeAction: next => { if (next !== undefined && next !== null) view.sheet.category = next; }
        }
        CommonPrimaryButton {
            objectName: "categoriesFilterApply"
            width: column.width
            label: L10n.tr.format("orderOrderCheckoutScreenButtonsApply")
            pressAction: () => {
                view.sheet.apply();
                KitFields.call(view.doneAction);
            }
        }
    }
}
