pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The stop-list editor of a menu item in a sheet at the window's foot: the
// stock choice beside the pictures, the button colour, the quantity, the
// name, the label copies with Print, the price and SKU, then Back and
// Confirm.
Rectangle {
    id: frame

    required property OrderStopListWidget dialog

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "orderStopListSheet"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Math.min(parent.height * 0.9, form.implicitHeight + 32)
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Flickable {
            objectName: "orderStopListScroll"
            anchors { fill: parent; margins: 16 }
            contentHeight: form.implicitHeight
            clip: true

            Column {
                id: form
                width: parent.width
                spacing: 12

                Row {
                    width: parent.width
                    spacing: 12
                    Column {
                        id: stockChoices
                        width: parent.width / 2 - 6
                        spacing: 4
                        Repeater {
                            model: [
                                { stock: OrderStopListWidget.OutOfStock, key: "orderOrderScreenStopListOutStock", name: "orderStopListOutOfStock" },
                                { stock: OrderStopListWidget.InStock, key: "orderOrderScreenStopListInStock", name: "orderStopListInStock" },
                                { stock: OrderStopListWidget.SetQuantity, key: "orderOrderScreenStopListSetQuantity", name: "orderStopListSetQuantity" }
                            ]
                            delegate: Row {
                                id: choice
                                required property var modelData
                                objectName: choice.modelData.name
                                readonly property bool chosen: frame.dialog.stockState === choice.modelData.stock
                                height: 40
                                spacing: 8
                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 20
                                    height: 20
                                    radius: 10
                                    border.width: 2
                                    border.color: KitTheme.screenColors.primary
                                    color: "transparent"
                                    Rectangle {
                                        anchors.centerIn: parent
                                        width: 10
                                        height: 10
                                        radius: 5
                                        visible: choice.chosen
                                        color: KitTheme.screenColors.primary
                                    }
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    textFormat: Text.PlainText
                                    text: L10n.tr.format(choice.modelData.key)
                                    font.pixelSize: 16
                                    color: KitTheme.colors.onSurface
                                }
                                TapHandler { onTapped: frame.dialog.chooseStock(choice.modelData.stock) }
                            }
                        }
                    }
                    Column {
                        width: parent.width / 2 - 6
                        spacing: 4
                        ListView {
                            id: pictureRow
                            objectName: "orderStopListPictures"
                            width: parent.width
                            height: 100
                            orientation: ListView.Horizontal
                            snapMode: ListView.SnapOneItem
                            highlightRangeMode: ListView.StrictlyEnforceRange
                            boundsBehavior: Flickable.StopAtBounds
                            interactive: count > 1
                            clip: true
                            model: frame.dialog.pictures
                            currentIndex: frame.dialog.mainPicture
                            delegate: CustomNetworkImage {
                                id: picture
                                required property string modelData
                                width: pictureRow.height * 16 / 9
                                height: pictureRow.height
                                url: picture.modelData
                                radius: 8
                            }
                        }
                        VelmarTextButton {
                            objectName: "orderStopListChangeImage"
                            text: L10n.tr.format("orderStopListChangeImage")
                            tapAction: () => frame.dialog.changeImage()
                        }
                    }
                }
                Row {
                    spacing: 12
                    Rectangle {
                        objectName: "orderStopListSwatch"
                        width: 150
                        height: 50
                        radius: 8
                        color: frame.dialog.colour !== "" ? frame.dialog.colour : KitTheme.colors.outline
                    }
                    VelmarTextButton {
                        objectName: "orderStopListChangeColour"
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.tr.format("orderOrderScreenButtonsChangeButtonColor")
                        tapAction: () => frame.dialog.changeColour()
                    }
                }
                VelmarTextField {
                    id: quantityField
                    objectName: "orderStopListQuantity"
                    width: parent.width
                    visible: frame.dialog.stockState === OrderStopListWidget.SetQuantity
                    title: L10n.tr.format("orderOrderScreenStopListSetQuantity")
                    hint: L10n.tr.format("orderOrderScreenStopListSetQuantity")
                    errorText: frame.dialog.quantityError
                    inputMethodHints: Qt.ImhDigitsOnly
                    formatter: (old, start, end, text) => text.replace(/[^0-9]/g, "")
                    changeAction: (text) => frame.dialog.setQuantity(text)
                    Component.onCompleted: quantityField.effectiveController.text = frame.dialog.quantity
                }
                VelmarTextField {
                    id: nameField
                    objectName: "orderStopListName"
                    width: parent.width
                    title: L10n.tr.format("orderOrderScreenStopListItemName")
                    hint: L10n.tr.format("orderOrderScreenStopListItemName")
                    errorText: frame.dialog.nameError
                    changeAction: (text) => frame.dialog.setName(text)
                    Component.onCompleted: nameField.effectiveController.text = frame.dialog.name
                }
                Row {
                    width: parent.width
                    spacing: 12
                    Column {
                        spacing: 4
                        Text {
                            textFormat: Text.PlainText
                            text: L10n.tr.format("orderStopListLabelCopies")
                            font.pixelSize: 12
                            color: KitTheme.colors.outline
                        }
                        Row {
                            spacing: 8
                            CustomCounter {
                                objectName: "orderStopListCopies"
                                count: frame.dialog.labelCopies
                                minusAction: frame.dialog.canRemoveCopy ? () => frame.dialog.removeCopy() : null
                                plusAction: frame.dialog.canAddCopy ? () => frame.dialog.addCopy() : null
                            }
                            Text {
                                objectName: "orderStopListCopiesCount"
                                anchors.verticalCenter: parent.verticalCenter
                                textFormat: Text.PlainText
                                text: String(frame.dialog.labelCopies)
                                font.pixelSize: 16
                                color: KitTheme.colors.onSurface
                            }
                        }
                    }
                    VelmarFilledButton {
                        objectName: "orderStopListPrint"
                        anchors.bottom: parent.bottom
                        buttonHeight: 48
                        disabled: !frame.dialog.canPrint || frame.dialog.printing
                        text: L10n.tr.format("buttonPrint")
                        tapAction: () => frame.dialog.print()
                    }
                }
                Row {
                    width: parent.width
                    spacing: 12
                    VelmarTextField {
                        id: priceField
                        objectName: "orderStopListPrice"
                        width: (parent.width - 12) / 2
                        title: L10n.tr.format("orderOrderScreenStopListItemPrice")
                        hint: L10n.tr.format("orderOrderScreenStopListItemPrice")
                        errorText: frame.dialog.priceError
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        formatter: (old, start, end, text) => frame.dialog.keepPrice(text)
                        changeAction: (text) => frame.dialog.setPrice(text)
                        Component.onCompleted: priceField.effectiveController.text = frame.dialog.price
                    }
                    VelmarTextField {
                        id: skuField
                        objectName: "orderStopListSku"
                        width: (parent.width - 12) / 2
                        title: L10n.tr.format("orderOrderScreenStopListItemSku")
                        hint: L10n.tr.format("orderOrderScreenStopListItemSku")
                        inputMethodHints: Qt.ImhDigitsOnly
                        changeAction: (text) => frame.dialog.setSku(text)
                        Component.onCompleted: skuField.effectiveController.text = frame.dialog.sku
                    }
                }
                Row {
                    anchors.right: parent.right
                    spacing: 12
                    VelmarOutlinedButton {
                        objectName: "orderStopListBack"
                        buttonHeight: 48
                        text: L10n.tr.format("orderStopListBack")
                        tapAction: () => frame.dialog.close()
                    }
                    VelmarFilledButton {
                        objectName: "orderStopListConfirm"
                        buttonHeight: 48
                        text: L10n.tr.format("buttonConfirm")
                        tapAction: () => frame.dialog.confirm()
                    }
                }
            }
        }
    }
}
