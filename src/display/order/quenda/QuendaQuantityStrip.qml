pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The quantity buttons "1" to "10" and the keypad symbol; the chosen
// quantity is green.
Row {
    id: strip

    property QuendaModifiersPanel panel
    property real scale1: 1
    signal keypadWanted()
    spacing: 8 * strip.scale1

    Repeater {
        model: 10
        delegate: Rectangle {
            id: quantity
            required property int index
            objectName: "quendaQuantity" + (quantity.index + 1)
            width: 60 * strip.scale1
            height: width
            radius: width / 2
            color: strip.panel.selectedQuantity === quantity.index ? KitTheme.screenColors.confirm
                                                                   : KitTheme.screenColors.restTab
            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: quantity.index + 1
                font.pixelSize: 22 * strip.scale1
                color: strip.panel.selectedQuantity === quantity.index ? KitTheme.screenColors.onAction
                                                                       : KitTheme.screenColors.onRestTab
            }
            TapHandler { onTapped: strip.panel.selectQuantity(quantity.index) }
        }
    }
    KitIcon {
        objectName: "quendaQuantityKeypad"
        anchors.verticalCenter: parent.verticalCenter
        name: "apps"
        size: 50 * strip.scale1
        color: KitTheme.screenColors.onRestTab
        TapHandler { onTapped: strip.keypadWanted() }
    }
}
