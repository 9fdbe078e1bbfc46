pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The view of a QuendaCustomItemCreate: a centred card at most 70% of the
// window wide and 65% high with the header ("Custom Item", "Cancel" and
// "Add", or a progress indicator while the machine works), the name, the price, the
// category, taxes and printers pickers, and "Save as default". The price
// keypad and the quantity keypad open over it.
Rectangle {
    id: overlay

    required property QuendaCustomItemCreate dialog
    readonly property real scale1: Math.min(overlay.width / 1080, overlay.height / 1080)

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: overlay.dialog.open
    z: 1000

    // The categories as the drop-down's entries, chosen by position.
    function categoryItems() {
        const names = overlay.dialog.categories;
        const rows = [];
        for (let row = 0; row < names.length; ++row)
            rows.push({ value: row, text: names[row] });
        return rows;
    }

    MouseArea {
        anchors.fill: parent
        onClicked: overlay.dialog.close()
    }

    component FieldLabel: Text {
        property real s: 1
        textFormat: Text.PlainText
        font.pixelSize: 18 * s
        color: KitTheme.screenColors.onPaper
    }
    component FieldError: Text {
        property real s: 1
        width: parent ? parent.width : 0
        visible: text !== ""
        textFormat: Text.PlainText
        font.pixelSize: 14 * s
        color: KitTheme.screenColors.danger
    }
    // A drop-down of tick rows: its summary when closed, one row per entry.
    component TickPicker: Item {
        id: picker
        property string objectPrefix
        property string summary
        property var rows: null
        property var tickAction: null
        property bool opened: false
        property real s: 1
        height: 56 * picker.s
        z: picker.opened ? 10 : 0
        Rectangle {
            objectName: picker.objectPrefix + "Summary"
            anchors.fill: parent
            radius: 8 * picker.s
            color: KitTheme.screenColors.paper
            border.color: KitTheme.screenColors.fieldEdge
            Text {
                objectName: picker.objectPrefix + "SummaryText"
                anchors { fill: parent; leftMargin: 12 * picker.s; rightMargin: 12 * picker.s }
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: picker.summary
                font.pixelSize: 18 * picker.s
                color: KitTheme.screenColors.onPaper
            }
            MouseArea {
                anchors.fill: parent
                onClicked: picker.opened = !picker.opened
            }
        }
        Rectangle {
            visible: picker.opened
            anchors { left: parent.left; right: parent.right; top: parent.bottom }
            height: Math.min(list.contentHeight, 400 * picker.s)
            color: KitTheme.screenColors.paper
            border.color: KitTheme.screenColors.fieldEdge
            ListView {
                id: list
                objectName: picker.objectPrefix + "Rows"
                anchors.fill: parent
                clip: true
                model: picker.rows
                delegate: Item {
                    id: row
                    required property int index
                    required property string name
                    required property bool chosen
                    width: ListView.view.width
                    height: 52 * picker.s
                    MouseArea {
                        anchors.fill: parent
                        onClicked: picker.opened = false
                    }
                    Text {
                        anchors { left: parent.left; leftMargin: 12 * picker.s; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: row.name
                        font.pixelSize: 18 * picker.s
                        color: KitTheme.screenColors.onPaper
                    }
                    VelmarCheckbox {
                        objectName: picker.objectPrefix + "Tick_" + row.index
                        anchors { right: parent.right; rightMargin: 8 * picker.s; verticalCenter: parent.verticalCenter }
                        value: row.chosen ? 1 : 0
                        changeAction: value => KitFields.call(picker.tickAction, row.index, value === 1)
                    }
                }
            }
        }
    }

    Rectangle {
        id: card
        objectName: "quendaCustomItemCard"
        anchors.centerIn: parent
        width: Math.min(overlay.width * 0.7, 900 * overlay.scale1)
        height: overlay.height * 0.65
        radius: 16 * overlay.scale1
        color: KitTheme.screenColors.paper

        MouseArea { anchors.fill: parent }
        Item {
            id: header
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 * overlay.scale1 }
            height: 56 * overlay.scale1
            Text {
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                text: L10n.tr.format("quendaCustomItemTitle")
                font.pixelSize: 20 * overlay.scale1 * 1.3
                font.bold: true
                color: KitTheme.screenColors.onPaper
            }
            // Cancel leaves the order as it was; the form's values stay with
            // the custom dish machine until the page disposes it.
            Text {
                objectName: "quendaCustomItemCancel"
                visible: !overlay.dialog.loading
                anchors { right: addButton.left; rightMargin: 36 * overlay.scale1; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                text: L10n.tr.format("quendaOrderCancel")
                font.pixelSize: 20 * overlay.scale1 * 1.3
                font.weight: Font.Medium
                color: KitTheme.screenColors.onPaper
                MouseArea {
                    anchors { fill: parent; margins: -12 }
                    onClicked: overlay.dialog.close()
                }
            }
            Text {
                id: addButton
                objectName: "quendaCustomItemAdd"
                visible: !overlay.dialog.loading
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                text: L10n.tr.format("quendaCustomItemAdd")
                font.pixelSize: 20 * overlay.scale1 * 1.3
                font.weight: Font.Medium
                color: KitTheme.screenColors.positive
                MouseArea {
                    anchors { fill: parent; margins: -12 }
                    onClicked: overlay.dialog.add()
                }
            }
            VelmarCircularLoadingIndicator {
                objectName: "quendaCustomItemProgress"
                visible: overlay.dialog.loading
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                size: 40 * overlay.scale1
            }
        }
        Column {
            id: fields
            anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: saveDefault.top
                      margins: 20 * overlay.scale1 }
            spacing: Math.max(4, (height - 5 * 90 * overlay.scale1) / 5)

            Column {
                width: parent.width
                spacing: 4
                FieldLabel { s: overlay.scale1; text: L10n.tr.format("quendaCustomItemName") }
                Rectangle {
                    width: parent.width
                    height: 48 * overlay.scale1
                    color: "transparent"
                    Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 1; color: KitTheme.screenColors.muted }
                    TextInput {
                        id: nameField
                        objectName: "quendaCustomItemName"
                        anchors.fill: parent
                        horizontalAlignment: TextInput.AlignRight
                        verticalAlignment: TextInput.AlignVCenter
                        font.pixelSize: 20 * overlay.scale1
                        color: KitTheme.screenColors.onPaper
                        clip: true
                        onTextEdited: overlay.dialog.setName(nameField.text)
                        Component.onCompleted: nameField.text = overlay.dialog.name
                    }
                }
                FieldError { s: overlay.scale1; objectName: "quendaCustomItemNameError"; text: overlay.dialog.nameError }
            }
            Column {
                width: parent.width
                spacing: 4
                Item {
                    width: parent.width
                    height: 48 * overlay.scale1
                    FieldLabel { s: overlay.scale1; anchors.verticalCenter: parent.verticalCenter; text: L10n.tr.format("quendaCustomItemPrice") }
                    Text {
                        objectName: "quendaCustomItemPrice"
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: overlay.dialog.price
                        font.pixelSize: 20 * overlay.scale1
                        color: KitTheme.screenColors.onPaper
                    }
                    Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 1; color: KitTheme.screenColors.muted }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: overlay.dialog.openPricePicker()
                    }
                }
                FieldError { s: overlay.scale1; objectName: "quendaCustomItemPriceError"; text: overlay.dialog.priceError }
            }
            Column {
                width: parent.width
                spacing: 4
                z: 3
                KitDropdownField {
                    objectName: "quendaCustomItemCategory"
                    width: parent.width
                    height: 56 * overlay.scale1
                    items: overlay.categoryItems()
                    value: overlay.dialog.categoryIndex >= 0 ? overlay.dialog.categoryIndex : undefined
                    hint: L10n.tr.format("itemsSelectCategory")
                    fontSize: 18 * overlay.scale1
                    changeAction: row => overlay.dialog.chooseCategory(row)
                }
                FieldError { s: overlay.scale1; objectName: "quendaCustomItemCategoryError"; text: overlay.dialog.categoryError }
            }
            TickPicker {
                z: 2
                width: parent.width
                s: overlay.scale1
                objectPrefix: "quendaCustomItemTaxes"
                summary: overlay.dialog.taxesSummary
                rows: overlay.dialog.taxes
                tickAction: (index, on) => overlay.dialog.tickTax(index, on)
            }
            TickPicker {
                z: 1
                width: parent.width
                s: overlay.scale1
                objectPrefix: "quendaCustomItemPrinters"
                summary: overlay.dialog.printersSummary
                rows: overlay.dialog.printers
                tickAction: (index, on) => overlay.dialog.tickPrinter(index, on)
            }
        }
        Text {
            id: saveDefault
            objectName: "quendaCustomItemSaveAsDefault"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 20 * overlay.scale1 }
            textFormat: Text.PlainText
            text: L10n.tr.format("orderOrderScreenCustomItemSaveAsDefault")
            font.pixelSize: 20 * overlay.scale1 * 1.3
            font.weight: Font.Medium
            color: KitTheme.screenColors.positive
            MouseArea {
                anchors { fill: parent; margins: -12 }
                onClicked: overlay.dialog.saveAsDefault()
            }
        }
    }

    // The keypads: the price ("Custom price") and the quantity.
    Item {
        objectName: "quendaCustomItemKeypads"
        anchors.fill: parent
        visible: overlay.dialog.pricePickerOpen || overlay.dialog.quantityOpen
        // The form stays in sight, dimmed, under the keypad's white title.
        Rectangle {
            anchors.fill: parent
            color: KitTheme.screenColors.darkFrame
            opacity: 0.85
        }
        MouseArea {
            anchors.fill: parent
            onClicked: overlay.dialog.pricePickerOpen ? overlay.dialog.closePricePicker() : overlay.dialog.closeQuantity()
        }
        MouseArea { anchors.fill: priceKeypad; enabled: priceKeypad.visible }
        MouseArea { anchors.fill: quantityKeypad; enabled: quantityKeypad.visible }
        // Each opening starts from an empty field.
        QuendaCheckoutCalculatorWidget {
            id: priceKeypad
            objectName: "quendaCustomItemPriceKeypad"
            anchors.centerIn: parent
            visible: overlay.dialog.pricePickerOpen
            okMode: true
            title: L10n.tr.format("rTableDetailsTypeCustomPrice")
            hint: overlay.dialog.price
            confirmAction: value => overlay.dialog.confirmPrice(value)
            onVisibleChanged: if (visible) priceKeypad.logic.controller.clear()
        }
        QuendaCheckoutCalculatorWidget {
            id: quantityKeypad
            objectName: "quendaCustomItemQuantityKeypad"
            anchors.centerIn: parent
            visible: overlay.dialog.quantityOpen
            okMode: true
            freeForm: true
            title: L10n.tr.format("quendaCustomItemQuantity")
            hint: L10n.tr.format("reportsContentAmount")
            confirmAction: value => overlay.dialog.confirmQuantity(value)
            onVisibleChanged: if (visible) quantityKeypad.logic.controller.clear()
        }
    }
}
