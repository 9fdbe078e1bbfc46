import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// The sample filter-and-sort sheet: two drop-downs of fixed choices and a
// button. The choices live only while the sheet is open; nothing reads them.
Column {
    id: sheet

    property var sortChoice
    property var categoryChoice

    spacing: 12
    padding: 16

    VelmarText {
        objectName: "filterSortTitle"
        text: L10n.tr.format("reportsContentVisibleFieldsSettings")
        font.bold: true
    }
    InventoryCustomDropdownWidget {
        objectName: "filterSortBy"
        width: sheet.width - 2 * sheet.padding
        label: L10n.tr.format("reportsContentSortBy")
        items: [L10n.tr.format("inventorySampleSortNewest"), L10n.tr.format("inventorySampleSortSecond")]
        value: sheet.sortChoice
        changeAction: next => { if (next !== undefined && next !== null) sheet.sortChoice = next; }
    }
    InventoryCustomDropdownWidget {
        objectName: "filterSortCategory"
        width: sheet.width - 2 * sheet.padding
        label: L10n.tr.format("reportsContentCategory")
        items: [L10n.tr.format("inventorySampleCategoryFirst"), L10n.tr.format("inventorySampleCategorySecond")]
        value: sheet.categoryChoice
        changeAction: next => { if (next !== undefined && next !== null) sheet.categoryChoice = next; }
    }
    CommonPrimaryButton {
        objectName: "filterSortShow"
        width: sheet.width - 2 * sheet.padding
        label: L10n.tr.format("inventoryShowSixItems")
        pressAction: () => {}
    }
}
