import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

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
        visible: page.controller.status === CheckoutPageController.Loaded

        Column {
            id: body
            width: parent.width
            spacing: 16

            Text {
                objectName: "checkoutDueLabel"
                textFormat: Text.PlainText
                text: L10n.tr.format("checkoutScreensAmountDue")
                font.pixelSize: 16
                color: KitTheme.colors.onSurfaceVariant
            }
            Text {
                objectName: "checkoutDue"
                textFormat: Text.PlainText
                text: page.controller.cashDueText
                font.pixelSize: 36
                color: KitTheme.colors.onSurface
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
                color: KitTheme.colors.onSurfaceVariant
                visible: quickCashRepeater.count > 0
            }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    id: quickCashRepeater
                    model: page.controller.quickCash
                    delegate: VelmarOutlinedButton {
                        id: quick
                        required property double amount
                        required property string amountText
                        required property int index
                        objectName: "checkoutQuickCash" + index
                        text: amountText
                        tapAction: function() { page.controller.payCash(quick.amount) }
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
                        required property string typeName
                        required property string amountText
                        required property string tipText
                        required property bool cancelled
                        required property int index
                        objectName: "checkoutPayment" + index
                        width: parent.width
                        height: 56
                        Text {
                            objectName: "checkoutPaymentText" + row.index
                            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText
                            font.pixelSize: 18
                            font.strikeout: row.cancelled
                            color: KitTheme.colors.onSurface
                            text: row.typeName + "  " + row.amountText
                                  + (row.tipText.length > 0 ? "  + " + row.tipText : "")
                        }
                        Row {
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            spacing: 8
                            visible: !row.cancelled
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
        objectName: "checkoutLoading"
        anchors.centerIn: parent
        visible: page.controller.status === CheckoutPageController.Loading
    }

    Text {
        objectName: "checkoutFailure"
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 32 }
        visible: page.controller.status === CheckoutPageController.Failure
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: page.controller.failureText
        font.pixelSize: 18
        color: KitTheme.colors.error
    }

    // The error of the operator's last action, for as long as the page keeps it.
    SnackBar {
        objectName: "checkoutError"
        text: page.controller.error
        z: 1
    }

    // The other payment types, over the page.
    Rectangle {
        id: otherPaymentsLayer
        objectName: "checkoutOtherPaymentsLayer"
        anchors.fill: parent
        visible: page.controller.otherPayments !== null
        color: KitTheme.screenColors.scrim
        MouseArea { anchors.fill: parent }
        // Nothing of the page beside the list takes a tap while it is up,
        // nor the tap that closes it.
        KitTapCover {
            target: otherPaymentsLayer
            beside: true
            holding: otherPaymentsLayer.visible
        }
        Loader {
            anchors.centerIn: parent
            active: page.controller.otherPayments !== null
            sourceComponent: OtherPaymentDialog {
                id: otherPayments
                // The page whose layer shows this dialog.
                readonly property CheckoutPlainPage page: {
                    let p = parent;
                    while (p && !(p as CheckoutPlainPage))
                        p = p.parent;
                    return p as CheckoutPlainPage;
                }
                controller: otherPayments.page.controller.otherPayments as OtherPaymentController
                onCloseRequested: otherPayments.page.controller.closeOtherPayments()
            }
        }
    }
}
