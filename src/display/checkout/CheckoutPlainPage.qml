import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout
// The inline dialog reads the page by its id, which the linter cannot follow.
// qmllint disable unqualified

// The checkout page every edition shows until its own layout exists: the
// amount due, card, cash by the quick-cash amounts, the other payment
// types, the payments with their actions, and close.
Item {
    id: page

    required property CheckoutPageController controller

    Flickable {
        anchors { fill: parent; margins: 16 }
        contentHeight: body.height
        clip: true
        visible: page.controller.loaded

        Column {
            id: body
            width: parent.width
            spacing: 16

            Text {
                objectName: "checkoutDueLabel"
                textFormat: Text.PlainText
                text: L10n.tr.format("checkoutScreensAmountDue")
                font.pixelSize: 16
                color: "#5f6b7a"
            }
            Text {
                objectName: "checkoutDue"
                textFormat: Text.PlainText
                text: page.controller.cashDueText
                font.pixelSize: 36
            }
            Row {
                spacing: 16
                VelmarFilledButton {
                    objectName: "checkoutCard"
                    text: L10n.tr.format("checkoutScreensCard") + " " + page.controller.cardDueText
                    tapAction: function() { page.controller.payCard() }
                }
                VelmarOutlinedButton {
                    objectName: "checkoutOtherPayments"
                    visible: page.controller.hasOtherPayments
                    text: L10n.tr.format("checkoutScreensOtherPayments")
                    tapAction: function() { page.controller.openOtherPayments() }
                }
            }
            Text {
                textFormat: Text.PlainText
                text: L10n.tr.format("checkoutScreensCash")
                font.pixelSize: 16
                color: "#5f6b7a"
                visible: page.controller.quickCash.length > 0
            }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: page.controller.quickCash
                    delegate: VelmarOutlinedButton {
                        required property var modelData
                        required property int index
                        objectName: "checkoutQuickCash" + index
                        text: modelData.text
                        tapAction: function() { page.controller.payCash(modelData.amount) }
                    }
                }
            }
            Column {
                width: parent.width
                spacing: 4
                Repeater {
                    model: page.controller.payments
                    delegate: Item {
                        id: row
                        required property var modelData
                        required property int index
                        objectName: "checkoutPayment" + index
                        width: parent.width
                        height: 56
                        Text {
                            objectName: "checkoutPaymentText" + row.index
                            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText
                            font.pixelSize: 18
                            font.strikeout: row.modelData.cancelled
                            text: row.modelData.name + "  " + row.modelData.amountText
                                  + (row.modelData.tipText.length > 0 ? "  + " + row.modelData.tipText : "")
                        }
                        Row {
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            spacing: 8
                            visible: !row.modelData.cancelled
                            VelmarTextButton {
                                objectName: "checkoutVoid" + row.index
                                text: L10n.tr.format("checkoutScreensVoid")
                                tapAction: function() { page.controller.voidPayment(row.index) }
                            }
                            VelmarTextButton {
                                objectName: "checkoutAdjustTip" + row.index
                                text: L10n.tr.format("checkoutScreensAdjustTip")
                                tapAction: function() { page.controller.adjustTip(row.index) }
                            }
                            VelmarTextButton {
                                objectName: "checkoutRefund" + row.index
                                text: L10n.tr.format("checkoutScreensRefund")
                                tapAction: function() { page.controller.refundPayment(row.index) }
                            }
                        }
                    }
                }
            }
            VelmarOutlinedButton {
                objectName: "checkoutClose"
                text: L10n.tr.format("checkoutScreensClose")
                tapAction: function() { page.controller.closeOrder() }
            }
        }
    }

    VelmarCircularLoadingIndicator {
        anchors.centerIn: parent
        visible: !page.controller.loaded
    }

    // The other payment types, over the page.
    Rectangle {
        objectName: "checkoutOtherPaymentsLayer"
        anchors.fill: parent
        visible: page.controller.otherPayments !== null
        color: "#80000000"
        MouseArea { anchors.fill: parent }
        Loader {
            anchors.centerIn: parent
            active: page.controller.otherPayments !== null
            sourceComponent: OtherPaymentDialog {
                controller: page.controller.otherPayments
                onCloseRequested: page.controller.closeOtherPayments()
            }
        }
    }
}
