import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The price of an open-price item: the card price on the pin pad, and the
// cash price it stands for above it.
Rectangle {
    id: frame

    required property OpenPriceCalcualtor dialog

    anchors.fill: parent

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    VelmarTextController {
        id: cardPrice
        onTextChanged: frame.dialog.type(cardPrice.text)
    }

    Rectangle {
        objectName: "orderOpenPricePanel"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, Math.max(content.implicitWidth, pad.width) + 32)
        height: Math.min(parent.height - 32, content.implicitHeight + 32)
        radius: 12
        color: KitTheme.colors.surface
        clip: true

        MouseArea { anchors.fill: parent }

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 12

            Text {
                objectName: "orderOpenPriceTitle"
                width: parent.width
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                text: frame.dialog.title
                font.pixelSize: 18
                font.bold: true
                color: KitTheme.colors.onSurface
            }
            Text {
                objectName: "orderOpenPriceCash"
                width: parent.width
                textFormat: Text.PlainText
                text: L10n.tr.format("reportsContentCashPrice") + ": " + frame.dialog.cashPrice
                font.pixelSize: 16
                color: KitTheme.colors.onSurface
            }
            Text {
                width: parent.width
                textFormat: Text.PlainText
                text: L10n.tr.format("reportsContentCardPrice") + ":"
                font.pixelSize: 16
                color: KitTheme.colors.onSurface
            }
            VelmarPinPad {
                id: pad
                objectName: "orderOpenPricePad"
                anchors.horizontalCenter: parent.horizontalCenter
                size: 1
                controller: cardPrice
                moneyFormat: true
                resultAction: text => frame.dialog.submit(text)
            }
        }
    }
}
