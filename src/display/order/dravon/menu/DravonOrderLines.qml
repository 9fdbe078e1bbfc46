pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The lines of the current seat: name, quantity and sum, the modifier rows,
// the note and the discount rows; a tap on the quantity asks a new one.
ListView {
    id: lines

    required property DravonMenuController menu

    objectName: "dravonOrderLines"
    clip: true
    model: lines.menu.lines
    onCountChanged: positionViewAtEnd()
    delegate: Row {
        id: row
        required property string id
        required property string name
        required property string quantityText
        required property string sumText
        required property var modifierNames
        required property var modifierPrices
        required property string note
        required property bool fire
        required property string percentText
        required property bool amountRow
        required property string discountText
        width: ListView.view.width
        Rectangle { width: 4; height: column.height; color: DravonMenuTones.accent }
        Column {
            id: column
            width: row.width - 4
            padding: 8
            Item {
                width: column.width - 16
                height: 28
                Row {
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    spacing: 6
                    Text {
                        width: Math.max(80, lines.width * 0.4)
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        font { pixelSize: 16; bold: true }
                        text: row.name
                    }
                    Text {
                        objectName: "dravonLineFire"
                        visible: row.fire
                        textFormat: Text.PlainText
                        color: DravonMenuTones.fire
                        font.pixelSize: 16
                        text: "\u{1F525}"
                    }
                }
                Text {
                    objectName: "dravonLineQuantity"
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    font { pixelSize: 16; bold: true }
                    color: DravonMenuTones.accent
                    text: row.quantityText
                    MouseArea {
                        anchors { fill: parent; margins: -8 }
                        onClicked: lines.menu.tapLineQuantity(row.id)
                    }
                }
                Text {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    text: row.sumText
                }
            }
            Repeater {
                model: row.modifierNames.length
                delegate: Item {
                    id: modifier
                    required property int index
                    width: column.width - 16
                    height: 22
                    Text {
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        text: row.modifierNames[modifier.index]
                    }
                    Text {
                        anchors.right: parent.right
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        color: DravonMenuTones.modifierPrice
                        text: row.modifierPrices[modifier.index]
                    }
                }
            }
            Text {
                visible: row.note !== ""
                textFormat: Text.PlainText
                font { pixelSize: 14; bold: true }
                text: row.note
            }
            Repeater {
                model: (row.percentText !== "" ? 1 : 0) + (row.amountRow ? 1 : 0)
                delegate: Item {
                    id: discount
                    required property int index
                    width: column.width - 16
                    height: 22
                    Text {
                        textFormat: Text.PlainText
                        font { pixelSize: 14; bold: true }
                        color: KitTheme.screenColors.danger
                        text: L10n.tr.format("orderOrderScreenActionsDiscountTitle")
                              + (discount.index === 0 && row.percentText !== "" ? " " + row.percentText + "%" : "")
                    }
                    Text {
                        anchors.right: parent.right
                        textFormat: Text.PlainText
                        font { pixelSize: 14; bold: true }
                        color: KitTheme.screenColors.danger
                        text: row.discountText
                    }
                }
            }
        }
    }
}
