import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// An order line's price in the second edition's line list and closed order
// view: the amount, large and bold, in a box 100 high; a tap changes the
// line's price where `part` allows it.
Item {
    id: price
    objectName: "quendaOrderItemPrice"

    required property QuendaLinePriceController part
    required property string lineId
    required property real amount
    required property real quantity
    property bool readOnly: false
    property real scale1: 1

    implicitWidth: shown.implicitWidth + 40 * price.scale1
    implicitHeight: 100 * price.scale1

    Text {
        id: shown
        objectName: "quendaOrderItemPriceText"
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: price.part ? price.part.text(price.amount, price.quantity) : ""
        font.pixelSize: 28 * price.scale1
        font.weight: Font.Bold
        color: KitTheme.colors.onSurface
    }
    MouseArea {
        anchors.fill: parent
        enabled: price.part !== null && price.part.tappable(price.readOnly)
        onClicked: price.part.tap(price.lineId, price.amount, price.readOnly)
    }
}
