pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The lines of the current seat: name, quantity and sum, the modifier rows,
// the note and the discount rows; a tap on the quantity asks a new one.
// In `review` the lines struck out are left out, a tap on a row opens it and
// the row of `selectedId` is highlighted.
ListView {
    id: lines

    required property DravonMenuController menu
    property bool review: false
    property string selectedId

    signal lineTapped(string id)

    objectName: "dravonOrderLines"
    clip: true
    model: lines.menu.lines
    onCountChanged: positionViewAtEnd()
    delegate: Rectangle {
        id: line
        required property string id
        required property bool struck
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
        readonly property bool hidden: lines.review && line.struck
        width: ListView.view.width
        height: line.hidden ? 0 : row.height
        visible: !line.hidden
        color: lines.review && line.id === lines.selectedId ? KitTheme.screenColors.selected : "transparent"
        MouseArea {
            anchors.fill: parent
            enabled: lines.review
            onClicked: lines.lineTapped(line.id)
        }
        Row {
            id: row
            width: line.width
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
                            text: line.name
                        }
                        Text {
                            objectName: "dravonLineFire"
                            visible: line.fire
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
                        text: line.quantityText
                        MouseArea {
                            anchors { fill: parent; margins: -8 }
                            onClicked: lines.menu.tapLineQuantity(line.id)
                        }
                    }
                    Text {
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        font.pixelSize: 16
                        text: line.sumText
                    }
                }
                Repeater {
                    model: line.modifierNames.length
                    delegate: Item {
                        id: modifier
                        required property int index
                        width: column.width - 16
                        height: 22
                        Text {
                            textFormat: Text.PlainText
                            font.pixelSize: 14
                            text: line.modifierNames[modifier.index]
                        }
                        Text {
                            anchors.right: parent.right
                            textFormat: Text.PlainText
                            font.pixelSize: 14
                            color: DravonMenuTones.modifierPrice
                            text: line.modifierPrices[modifier.index]
                        }
                    }
                }
                Text {
                    visible: line.note !== ""
                    textFormat: Text.PlainText
                    font { pixelSize: 14; bold: true }
                    text: line.note
                }
                Repeater {
                    model: (line.percentText !== "" ? 1 : 0) + (line.amountRow ? 1 : 0)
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
                                  + (discount.index === 0 && line.percentText !== "" ? " " + line.percentText + "%" : "")
                        }
                        Text {
                            anchors.right: parent.right
                            textFormat: Text.PlainText
                            font { pixelSize: 14; bold: true }
                            color: KitTheme.screenColors.danger
                            text: line.discountText
                        }
                    }
                }
            }
        }
    }
}
