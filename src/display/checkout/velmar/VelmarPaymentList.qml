pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The payments taken on the check (or the active split check): type, card
// tail, amount and tip; a menu with what may still be done to a payment.
ListView {
    id: list

    required property VelmarCheckoutController controller
    // The row whose menu is open, or -1.
    property int menuRow: -1

    clip: true
    spacing: 8
    model: list.controller.payments
    delegate: Rectangle {
        id: row
        required property string typeName
        required property string cardTail
        required property string amountText
        required property string tipText
        required property bool negative
        required property bool voided
        required property bool canVoid
        required property bool canRefund
        required property string tipEntry
        required property bool hasMenu
        required property int index
        objectName: "velmarPayment" + row.index
        width: ListView.view.width
        height: rowLine.height + 16 + (list.menuRow === row.index ? menuColumn.height + 8 : 0)
        radius: 24
        border.width: 2
        border.color: VelmarCheckoutStyle.edge
        color: "transparent"

        Item {
            id: rowLine
            anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 12; rightMargin: 12; topMargin: 8 }
            height: 32
            Row {
                anchors { left: parent.left; right: amounts.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                spacing: 8
                clip: true
                Text {
                    textFormat: Text.PlainText
                    text: row.typeName
                    elide: Text.ElideRight
                    font.pixelSize: 18
                    font.weight: Font.Medium
                    color: row.negative ? VelmarCheckoutStyle.refused : KitTheme.colors.onSurface
                }
                Text {
                    textFormat: Text.PlainText
                    text: row.cardTail
                    font.pixelSize: 18
                    font.weight: Font.Medium
                    color: VelmarCheckoutStyle.card
                }
            }
            Row {
                id: amounts
                anchors { right: menuButton.visible ? menuButton.left : parent.right; rightMargin: 8
                          verticalCenter: parent.verticalCenter }
                Text {
                    objectName: "velmarPaymentAmount" + row.index
                    textFormat: Text.PlainText
                    text: row.amountText
                    font.pixelSize: 18
                    font.weight: Font.Medium
                    color: row.negative ? VelmarCheckoutStyle.refused : KitTheme.colors.onSurface
                }
                Text {
                    visible: row.tipText.length > 0
                    textFormat: Text.PlainText
                    text: " + " + row.tipText
                    font.pixelSize: 18
                    font.weight: Font.Medium
                    color: KitTheme.colors.onSurface
                }
            }
            VelmarIconButton {
                id: menuButton
                objectName: "velmarPaymentMenu" + row.index
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: 32
                height: 32
                visible: row.hasMenu
                iconCodePoint: 0xE91D
                tapAction: () => { list.menuRow = list.menuRow === row.index ? -1 : row.index }
            }
            // A payment cancelled by a reversal of its whole amount.
            Rectangle {
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                height: 2
                visible: row.voided && !row.negative
                color: VelmarCheckoutStyle.refused
            }
        }
        Column {
            id: menuColumn
            anchors { left: parent.left; right: parent.right; top: rowLine.bottom; margins: 12 }
            visible: list.menuRow === row.index
            VelmarTextButton {
                objectName: "velmarPaymentVoid" + row.index
                visible: row.canVoid
                text: L10n.tr.format("orderOrderCheckoutScreenVoid")
                tapAction: () => { list.menuRow = -1; list.controller.voidPayment(row.index) }
            }
            VelmarTextButton {
                objectName: "velmarPaymentRefund" + row.index
                visible: row.canRefund
                text: L10n.tr.format("orderOrderCheckoutScreenRefund")
                tapAction: () => { list.menuRow = -1; list.controller.refundPayment(row.index) }
            }
            VelmarTextButton {
                objectName: "velmarPaymentTip" + row.index
                visible: row.tipEntry.length > 0
                text: row.tipEntry
                tapAction: () => { list.menuRow = -1; list.controller.adjustTip(row.index) }
            }
        }
    }
}
