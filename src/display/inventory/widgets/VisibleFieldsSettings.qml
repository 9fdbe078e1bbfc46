pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// The sample visible-fields sheet: eighteen check boxes in three columns
// and "Apply". The ticks live only while the sheet is open; nothing reads them.
Column {
    id: sheet

    readonly property var fieldKeys: ["Name", "Price", "Units", "ItemID", "ItemCode", "Category", "Image", "Barcode",
        "VendorCode", "Vendor", "ItemType", "ReceiptPrice", "UseInMenu", "WeightItem", "Description", "Services",
        "ExternalID", "PrintersSection"]
    property var ticked: ({})

    spacing: 12
    padding: 16

    VelmarText {
        objectName: "visibleFieldsTitle"
        text: L10n.tr.format("visibleFieldsSettingsTitle")
        font.bold: true
    }
    Grid {
        columns: 3
        columnSpacing: 12
        rowSpacing: 8
        Repeater {
            model: sheet.fieldKeys
            Row {
                id: field
                required property string modelData
                required property int index
                objectName: "visibleField" + field.index
                width: (sheet.width - 2 * sheet.padding - 24) / 3
                spacing: 6
                VelmarCheckbox {
                    objectName: "visibleFieldBox" + field.index
                    value: sheet.ticked[field.modelData] ? 1 : 0
                    changeAction: next => {
                        const copy = Object.assign({}, sheet.ticked);
                        copy[field.modelData] = !copy[field.modelData];
                        sheet.ticked = copy;
                    }
                }
                VelmarText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.tr.format("visibleFieldsSettings" + field.modelData)
                }
            }
        }
    }
    CommonPrimaryButton {
        objectName: "visibleFieldsApply"
        width: sheet.width - 2 * sheet.padding
        label: L10n.tr.format("visibleFieldsSettingsApply")
        pressAction: () => {}
    }
}
