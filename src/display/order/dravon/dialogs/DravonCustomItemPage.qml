pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The custom item screen: in landscape the details, the key pad and the
// actions side by side under a top row; in portrait a bar with "ADD" over
// the details and the key pad. The pad types into the focused field.
Rectangle {
    id: page

    required property DravonCustomItemScreen controller

    readonly property bool portrait: page.height > page.width
    readonly property bool busy: page.controller.status === DravonCustomItemScreen.Busy

    color: KitTheme.screenColors.paper

    component Field: Item {
        id: field
        property string label
        property string value
        property string hint
        property string error
        property bool focused: false
        signal tapped()
        width: parent ? parent.width : 0
        height: 64 + (field.error !== "" ? 20 : 0)
        Text {
            anchors { left: parent.left; top: parent.top; topMargin: 18 }
            textFormat: Text.PlainText
            font.pixelSize: 20
            color: KitTheme.screenColors.onPaper
            text: field.label
        }
        Rectangle {
            id: box
            objectName: field.objectName + "Box"
            anchors { right: parent.right; top: parent.top }
            width: page.width * (page.portrait ? 0.4 : 0.15)
            height: 56
            radius: 8
            color: field.focused ? KitTheme.screenColors.fieldFill : KitTheme.screenColors.paper
            border.width: field.focused ? 2 : 1
            border.color: field.error !== "" ? KitTheme.screenColors.danger
                                             : field.focused ? KitTheme.screenColors.primary : KitTheme.screenColors.unselected
            Text {
                anchors { fill: parent; margins: 12 }
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                font.pixelSize: 22
                color: field.value === "" ? KitTheme.screenColors.hint : KitTheme.screenColors.onPaper
                text: field.value === "" ? field.hint : field.value
            }
            MouseArea { anchors.fill: parent; onClicked: field.tapped() }
        }
        Text {
            anchors { right: parent.right; top: box.bottom; topMargin: 2 }
            visible: field.error !== ""
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: KitTheme.screenColors.danger
            text: field.error
        }
    }
    component SumRow: Item {
        id: sum
        property string label
        property string value
        width: parent ? parent.width : 0
        height: 44
        Text {
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            font.pixelSize: 20
            color: KitTheme.screenColors.onPaper
            text: sum.label
        }
        Text {
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            font.pixelSize: 22
            font.bold: true
            color: KitTheme.screenColors.onPaper
            text: sum.value
        }
    }

    component Details: Column {
        spacing: 8
        Field {
            objectName: "dravonCustomItemPrice"
            label: L10n.tr.format("dravonDetailPrice")
            value: page.controller.price
            hint: "$ 0.00"
            error: page.controller.priceError
            focused: page.controller.focused === DravonCustomItemScreen.Price
            onTapped: page.controller.focus(DravonCustomItemScreen.Price)
        }
        SumRow {
            objectName: "dravonCustomItemCardPrice"
            visible: page.controller.cardPriceShown
            label: L10n.tr.format("dravonCustomItemCardPrice")
            value: page.controller.cardPrice
        }
        Field {
            objectName: "dravonCustomItemQuantity"
            label: L10n.tr.format("dravonDetailQuantity")
            value: page.controller.quantity
            hint: "1"
            error: page.controller.quantityError
            focused: page.controller.focused === DravonCustomItemScreen.Quantity
            onTapped: page.controller.focus(DravonCustomItemScreen.Quantity)
        }
        SumRow {
            objectName: "dravonCustomItemTotal"
            label: L10n.tr.format("dravonDetailTotal")
            value: page.controller.total
        }
        Row {
            objectName: "dravonCustomItemEditName"
            spacing: 8
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                font.pixelSize: 20
                color: KitTheme.screenColors.onPaper
                text: L10n.tr.format("dravonCustomItemName")
            }
            KitIcon {
                name: "edit"
                size: 26
                color: KitTheme.screenColors.primary
                MouseArea {
                    anchors { fill: parent; margins: -12 }
                    onClicked: page.controller.editName()
                }
            }
        }
        Text {
            objectName: "dravonCustomItemNameText"
            width: parent.width
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font.pixelSize: 22
            font.bold: true
            color: KitTheme.screenColors.onPaper
            text: page.controller.name !== "" ? page.controller.name : L10n.tr.format("dravonCustomItemTitle")
        }
        Text {
            visible: page.controller.nameError !== ""
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: KitTheme.screenColors.danger
            text: page.controller.nameError
        }
    }

    // Landscape.
    Item {
        objectName: "dravonCustomItemLandscape"
        anchors.fill: parent
        visible: !page.portrait

        Item {
            id: topRow
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            height: 56
            KitIcon {
                id: cross
                objectName: "dravonCustomItemClose"
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                name: "close"
                size: 36
                color: KitTheme.screenColors.onPaper
                MouseArea { anchors.fill: parent; onClicked: page.controller.closeScreen() }
            }
            Text {
                anchors { left: cross.right; leftMargin: 16; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                font.pixelSize: 26
                font.bold: true
                color: KitTheme.screenColors.onPaper
                text: L10n.tr.format("dravonCustomItemTitle")
            }
            // Without an action yet: drawn disabled.
            Row {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                spacing: 16
                opacity: 0.4
                KitIcon { name: "refresh"; size: 32; color: KitTheme.screenColors.onPaper }
                KitIcon { name: "more_vert"; size: 32; color: KitTheme.screenColors.onPaper }
            }
        }
        Item {
            anchors { left: parent.left; right: parent.right; top: topRow.bottom; bottom: parent.bottom; margins: 16 }
            Details {
                id: details
                anchors { left: parent.left; top: parent.top }
                width: (parent.width - pad.width - 65) / 2
            }
            Rectangle {
                anchors { left: details.right; leftMargin: 16; top: parent.top; bottom: parent.bottom }
                width: 1
                color: KitTheme.screenColors.divider
            }
            Flickable {
                id: pad
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; bottom: parent.bottom }
                width: page.width * 0.32
                contentHeight: landscapeKeys.height
                clip: true
                KeyPadGridAlt {
                    id: landscapeKeys
                    width: pad.width
                    onPressed: key => page.controller.key(key)
                }
            }
            Rectangle {
                anchors { left: pad.right; leftMargin: 16; top: parent.top; bottom: parent.bottom }
                width: 1
                color: KitTheme.screenColors.divider
            }
            Column {
                anchors { right: parent.right; top: parent.top }
                width: details.width
                spacing: 12
                DravonDialogButton {
                    objectName: "dravonCustomItemAdd"
                    width: parent.width
                    height: 100
                    active: !page.busy
                    face: KitTheme.screenColors.positive
                    text: L10n.tr.format("reportsContentAddItem")
                    onTapped: page.controller.add(true)
                }
                DravonDialogButton {
                    objectName: "dravonCustomItemAddAnother"
                    width: parent.width
                    height: 100
                    active: !page.busy
                    text: L10n.tr.format("dravonCustomItemAddAnother")
                    onTapped: page.controller.add(false)
                }
                DravonDialogButton {
                    objectName: "dravonCustomItemCancel"
                    width: parent.width
                    height: 100
                    face: KitTheme.screenColors.keyFace
                    ink: KitTheme.screenColors.onPaper
                    text: L10n.tr.format("buttonCancel")
                    onTapped: page.controller.cancel()
                }
                CustomLoadingIndicator {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: page.busy
                }
            }
        }
    }

    // Portrait.
    Item {
        objectName: "dravonCustomItemPortrait"
        anchors.fill: parent
        visible: page.portrait

        Rectangle {
            id: bar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 64
            color: KitTheme.screenColors.unselected
            KitIcon {
                id: portraitCross
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                name: "close"
                size: 32
                color: KitTheme.screenColors.onPaper
                MouseArea { anchors.fill: parent; onClicked: page.controller.closeScreen() }
            }
            Text {
                anchors { left: portraitCross.right; leftMargin: 16; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                font.pixelSize: 22
                font.bold: true
                color: KitTheme.screenColors.onPaper
                text: L10n.tr.format("dravonCustomItemTitle")
            }
            Text {
                objectName: "dravonCustomItemPortraitAdd"
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                visible: !page.busy
                textFormat: Text.PlainText
                font.pixelSize: 20
                font.bold: true
                color: KitTheme.screenColors.primary
                text: L10n.tr.format("dravonCustomItemAdd")
                MouseArea { anchors.fill: parent; onClicked: page.controller.add(true) }
            }
            CustomLoadingIndicator {
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                visible: page.busy
            }
        }
        Details {
            id: portraitDetails
            anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: 16 }
        }
        KeyPadGridAlt {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
            onPressed: key => page.controller.key(key)
        }
    }

    Rectangle {
        objectName: "dravonCustomItemMessage"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 24 }
        visible: page.controller.message !== ""
        width: Math.min(450, page.width - 32)
        height: message.implicitHeight + 24
        radius: 8
        color: KitTheme.screenColors.paper
        border.color: KitTheme.screenColors.unselected
        Text {
            id: message
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: KitTheme.screenColors.onPaper
            text: page.controller.message
        }
    }
}
