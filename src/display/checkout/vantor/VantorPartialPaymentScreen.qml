pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The cash confirmation: the balance, the cash handed over, the rest or the
// change, and the tiles that record the payment or go back.
Rectangle {
    id: screen

    required property VantorPartialPaymentController controller

    color: KitTheme.screenColors.darkGround
    // The page is resized as it is taken down, after its controller went.
    function followSize() {
        if (screen.controller !== null)
            screen.controller.setWindowSize(screen.width, screen.height);
    }
    onWidthChanged: screen.followSize()
    onHeightChanged: screen.followSize()
    Component.onCompleted: screen.followSize()

    component AmountRow: Item {
        id: row
        property string label
        property string amount
        property bool accent: false
        width: parent ? parent.width : 0
        height: 32
        Text {
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: row.label
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: row.accent ? KitTheme.screenColors.warning : KitTheme.screenColors.onDarkGround
        }
        Text {
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: row.amount
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: row.accent ? KitTheme.screenColors.warning : KitTheme.screenColors.onDarkGround
        }
    }

    component Tile: Rectangle {
        id: tile
        property string label
        // Each answer its own sign: only the void crosses anything out.
        property string icon: "check"
        signal tapped()
        height: 70
        radius: 5
        color: KitTheme.screenColors.darkCard
        opacity: screen.controller.status === VantorPartialPaymentController.Paying ? 0.5 : 1
        Row {
            anchors.centerIn: parent
            spacing: 5
            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                size: 25
                name: tile.icon
                color: KitTheme.screenColors.onDarkGround
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: tile.label
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: KitTheme.screenColors.onDarkGround
            }
        }
        TapHandler { onTapped: tile.tapped() }
    }

    Column {
        id: body
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
                  leftMargin: screen.width / 5; rightMargin: screen.width / 5 }
        spacing: 10

        Text {
            textFormat: Text.PlainText
            text: L10n.tr.format("vantorCheckoutCashPaymentTitle")
            font.pixelSize: 30
            font.weight: Font.DemiBold
            color: KitTheme.screenColors.onDarkGround
        }
        Item { width: 1; height: 10 }
        AmountRow { label: L10n.tr.format("vantorCheckoutBalanceDueLabel"); amount: screen.controller.total }
        AmountRow { label: L10n.tr.format("vantorCheckoutTenderedAmount"); amount: screen.controller.tendered }
        AmountRow {
            objectName: "vantorPartialRemaining"
            visible: screen.controller.remainingShown
            accent: true
            label: L10n.tr.format("vantorCheckoutRemaining")
            amount: screen.controller.remaining
        }
        AmountRow {
            objectName: "vantorPartialChange"
            visible: screen.controller.changeShown
            accent: true
            label: L10n.tr.format("vantorCheckoutChange")
            amount: screen.controller.change
        }
        Text {
            objectName: "vantorPartialError"
            visible: screen.controller.status === VantorPartialPaymentController.Failed
            width: body.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: screen.controller.error
            font.pixelSize: 16
            color: KitTheme.screenColors.danger
        }
        Item { width: 1; height: screen.height / 5 }

        Grid {
            id: tiles
            width: body.width
            columns: screen.controller.mobile ? 1 : 3
            spacing: 10
            readonly property real tileWidth: screen.controller.mobile ? tiles.width : (tiles.width - 20) / 3
            // Narrow: print first; wide: void first.
            Tile {
                objectName: "vantorPartialVoid"
                visible: !screen.controller.mobile
                width: tiles.tileWidth
                icon: "close"
                label: L10n.tr.format("vantorCheckoutVoid")
                onTapped: screen.controller.voidTap()
            }
            Tile {
                objectName: "vantorPartialPrintFirst"
                visible: screen.controller.mobile
                width: tiles.tileWidth
                icon: "print"
                label: L10n.tr.format("vantorCheckoutPrintReceipt")
                onTapped: screen.controller.printReceipt()
            }
            Tile {
                objectName: screen.controller.mobile ? "vantorPartialVoidMiddle" : "vantorPartialNoReceipt"
                width: tiles.tileWidth
                icon: screen.controller.mobile ? "close" : "check"
                label: screen.controller.mobile ? L10n.tr.format("vantorCheckoutVoid") : L10n.tr.format("vantorCheckoutNoReceipt")
                onTapped: screen.controller.mobile ? screen.controller.voidTap() : screen.controller.noReceipt()
            }
            Tile {
                objectName: screen.controller.mobile ? "vantorPartialNoReceiptLast" : "vantorPartialPrint"
                width: tiles.tileWidth
                icon: screen.controller.mobile ? "check" : "print"
                label: screen.controller.mobile ? L10n.tr.format("vantorCheckoutNoReceipt") : L10n.tr.format("vantorCheckoutPrintReceipt")
                onTapped: screen.controller.mobile ? screen.controller.noReceipt() : screen.controller.printReceipt()
            }
        }
    }
}
