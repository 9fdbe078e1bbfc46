pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The create or edit form of a custom dish: "Save as default", the
// category, the name and the price, the taxes and printers to tick, then
// Deny and Accept (a progress mark while the machine stores).
Rectangle {
    id: frame

    required property OrderCustomItemCreate dialog
    // The window's shape: in portrait the taxes and printers stack.
    readonly property bool portrait: frame.height > frame.width

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea { anchors.fill: parent }

    component ChoiceList: Column {
        id: choices

        property string caption
        property var model
        property var tickAction: null

        spacing: 4
        Text {
            textFormat: Text.PlainText
            text: choices.caption
            font.pixelSize: 12
            color: KitTheme.colors.outline
        }
        ListView {
            id: choiceRows
            width: choices.width
            height: Math.min(100, contentHeight)
            clip: true
            model: choices.model
            delegate: Item {
                id: choice

                required property int index
                required property string name
                required property bool chosen

                objectName: choices.objectName + "Row" + choice.index
                width: choiceRows.width
                height: 36
                Text {
                    anchors { left: parent.left; right: box.left; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    text: choice.name
                    font.pixelSize: 14
                    color: KitTheme.colors.onSurface
                }
                VelmarCheckbox {
                    id: box
                    objectName: "choiceBox"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    value: choice.chosen ? 1 : 0
                    changeAction: (value) => choices.tickAction(choice.index, value !== 0)
                }
            }
        }
    }

    Rectangle {
        objectName: "orderCustomItemForm"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 500)
        height: Math.min(parent.height - 32, body.implicitHeight + 24)
        radius: 12
        color: KitTheme.colors.surface

        Flickable {
            anchors { fill: parent; margins: 12 }
            contentHeight: body.implicitHeight
            clip: true

            Column {
                id: body
                width: parent.width
                spacing: 8

                Text {
                    objectName: "orderCustomItemFormTitle"
                    textFormat: Text.PlainText
                    text: L10n.tr.format(frame.dialog.editing ? "orderOrderScreenCustomItemEdit"
                                                             : "orderOrderScreenCustomItemCreate")
                    font.pixelSize: 18
                    font.bold: true
                    color: KitTheme.colors.onSurface
                }
                VelmarTextButton {
                    objectName: "orderCustomItemSaveDefault"
                    text: L10n.tr.format("orderOrderScreenCustomItemSaveAsDefault")
                    tapAction: () => frame.dialog.saveAsDefault()
                }
                KitDropdownField {
                    objectName: "orderCustomItemCategory"
                    width: parent.width
                    fillColor: KitTheme.screenColors.fieldFill
                    hint: L10n.tr.format("orderOrderScreenCustomItemSelectCatalog")
                    items: frame.dialog.categoryChoices
                    textRole: "name"
                    value: frame.dialog.categoryIndex >= 0 ? frame.dialog.categoryIndex : undefined
                    errorText: frame.dialog.categoryError
                    changeAction: (value) => frame.dialog.chooseCategory(value)
                }
                Row {
                    width: parent.width
                    spacing: 8
                    VelmarTextField {
                        id: nameField
                        objectName: "orderCustomItemName"
                        width: (parent.width - 8) * 3 / 4
                        title: L10n.tr.format("orderOrderScreenCustomItemName")
                        hint: L10n.tr.format("orderOrderScreenCustomItemNameExample")
                        errorText: frame.dialog.nameError
                        changeAction: (text) => frame.dialog.setName(text)
                        Component.onCompleted: nameField.effectiveController.text = frame.dialog.name
                    }
                    VelmarTextField {
                        id: priceField
                        objectName: "orderCustomItemPrice"
                        width: (parent.width - 8) / 4
                        title: L10n.tr.format("orderCustomItemPriceLabel")
                        hint: frame.dialog.priceHint
                        errorText: frame.dialog.priceError
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        formatter: (old, start, end, text) => frame.dialog.keepPrice(text)
                        changeAction: (text) => frame.dialog.setPrice(text)
                        tapAction: () => frame.dialog.openPriceCalculator()
                        Component.onCompleted: priceField.effectiveController.text = frame.dialog.price
                        Connections {
                            target: frame.dialog
                            function onPriceReset() { priceField.effectiveController.text = frame.dialog.price; }
                        }
                    }
                }
                Grid {
                    width: parent.width
                    columns: frame.portrait ? 1 : 2
                    spacing: 8
                    ChoiceList {
                        objectName: "orderCustomItemTaxes"
                        width: frame.portrait ? body.width : (body.width - 8) / 2
                        caption: L10n.tr.format("orderOrderScreenCustomItemSelectTaxes")
                        model: frame.dialog.taxes
                        tickAction: (index, on) => frame.dialog.tickTax(index, on)
                    }
                    ChoiceList {
                        objectName: "orderCustomItemPrinters"
                        width: frame.portrait ? body.width : (body.width - 8) / 2
                        caption: L10n.tr.format("orderOrderScreenCustomItemSelectPrinter")
                        model: frame.dialog.printers
                        tickAction: (index, on) => frame.dialog.tickPrinter(index, on)
                    }
                }
                Item {
                    width: parent.width
                    height: 56
                    VelmarCircularLoadingIndicator {
                        anchors.centerIn: parent
                        visible: frame.dialog.loading
                    }
                    Row {
                        anchors.right: parent.right
                        visible: !frame.dialog.loading
                        spacing: 12
                        VelmarOutlinedButton {
                            objectName: "orderCustomItemDeny"
                            buttonHeight: 48
                            text: L10n.tr.format("dialogButtonDeny")
                            tapAction: () => frame.dialog.close()
                        }
                        VelmarFilledButton {
                            objectName: "orderCustomItemAccept"
                            buttonHeight: 48
                            text: L10n.tr.format("dialogButtonAccept")
                            tapAction: () => frame.dialog.accept()
                        }
                    }
                }
            }
        }
    }
}
