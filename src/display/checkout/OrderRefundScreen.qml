import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// Refund of one payment by amount: the amount on a keypad of its own.
Rectangle {
    id: screen

    required property OrderRefundController controller

    color: KitTheme.colors.surface
    focus: true
    Keys.onEscapePressed: (event) => { event.accepted = true; screen.controller.back() }
    Keys.onBackPressed: (event) => { event.accepted = true; screen.controller.back() }

    VelmarAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: L10n.tr.format("checkoutScreensOrderRefund")
        // Leaving refunds nothing: the payment stays as it was.
        routeCanPop: true
        onBackRequested: screen.controller.back()
    }

    Column {
        id: column
        anchors { top: bar.bottom; topMargin: 16; horizontalCenter: parent.horizontalCenter }
        width: screen.width > 1000 ? screen.width / 3 : (screen.width > 700 ? screen.width / 2 : screen.width)
        spacing: 8

        Text {
            objectName: "refundSumLine"
            visible: screen.controller.hasTip
            textFormat: Text.PlainText
            text: L10n.tr.format("checkoutScreensSumAmount") + " " + screen.controller.sumText
        }
        Text {
            objectName: "refundTipLine"
            visible: screen.controller.hasTip
            textFormat: Text.PlainText
            text: L10n.tr.format("checkoutScreensTipsAmount") + " " + screen.controller.tipText
        }
        Text {
            textFormat: Text.PlainText
            text: L10n.tr.format("checkoutScreensRefundAmount")
            font.pixelSize: 13
            color: KitTheme.colors.onSurfaceVariant
        }
        Text {
            objectName: "refundAmount"
            textFormat: Text.PlainText
            text: screen.controller.amount
            font.pixelSize: 28
        }
        Text {
            objectName: "refundError"
            visible: text.length > 0
            textFormat: Text.PlainText
            text: screen.controller.error
            color: KitTheme.colors.error
        }
        GridView {
            id: keypad
            width: column.width
            cellWidth: width / 4
            cellHeight: Math.min(cellWidth, 96)
            height: cellHeight * 4
            interactive: false
            model: screen.controller.keys
            // Pad keys, not filled buttons: a filled button keeps 32 px of
            // padding each side, which leaves a square cell no room for ".00".
            delegate: Item {
                required property string modelData
                required property int index
                readonly property bool action: modelData === "X" || modelData === "E"
                width: GridView.view.width / 4
                height: Math.min(GridView.view.width / 4, 96)
                VelmarSquareButton {
                    objectName: "refundKey" + parent.index
                    anchors.centerIn: parent
                    visible: parent.modelData.length > 0
                    side: Math.min(parent.width, parent.height) - 8
                    type: parent.action ? 1 : 0
                    label: parent.action ? "" : parent.modelData
                    iconCodePoint: parent.modelData === "X" ? 0xE90F : (parent.modelData === "E" ? 0xE910 : 0)
                    tapAction: function() { screen.controller.press(parent.modelData) }
                }
            }
        }
    }

    SnackBar {
        objectName: "refundSnack"
        text: screen.controller.message
    }
}
