pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// The categories list's two sheets over the whole screen, each made as it
// opens from the list's fresh state.
Item {
    id: sheets

    required property CategoryListViews views

    anchors.fill: parent
    z: 10

    Repeater {
        model: sheets.views.filterSheet !== null ? [sheets.views.filterSheet] : []
        delegate: InventorySheetFrame {
            id: filterFrame
            required property CategoriesFilterSheet modelData
            objectName: "categoriesFilterSheet"
            closeAction: () => sheets.views.closeSheets()
            CategoriesFilterSheetView {
                width: parent.width
                sheet: filterFrame.modelData
                doneAction: () => sheets.views.closeSheets()
            }
        }
    }
    Repeater {
        model: sheets.views.fieldsSheet !== null ? [sheets.views.fieldsSheet] : []
        delegate: InventorySheetFrame {
            id: fieldsFrame
            required property CategoriesFieldsSheet modelData
            objectName: "categoriesFieldsSheet"
            closeAction: () => sheets.views.closeSheets()
            CategoriesFieldsSheetView {
                width: parent.width
                sheet: fieldsFrame.modelData
                doneAction: () => sheets.views.closeSheets()
            }
        }
    }
}
