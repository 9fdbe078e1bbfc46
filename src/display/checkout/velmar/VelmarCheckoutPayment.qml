pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The payment panel: the check details and the payment list above the
// calculator. In portrait the list gives way to an open keypad while the
// details stay; in landscape both give way.
Item {
    id: payment

    required property VelmarCheckoutController controller
    required property bool portrait
    required property real windowWidth
    required property real windowHeight
    // {detailsShown, paymentListShown, cardHeight, calculatorLeast}
    readonly property var arrangement: {
        payment.controller.keypadOpen;
        payment.controller.hasPayments;
        return payment.controller.panel(payment.portrait, payment.windowHeight);
    }
    // The details' card takes what it needs, up to what the calculator and
    // the portrait payment list leave of the panel.
    readonly property real detailsRoom: payment.height - payment.arrangement.calculatorLeast - 8
                                        - (payment.portrait && payment.arrangement.paymentListShown
                                           ? payment.arrangement.cardHeight + 8 : 0)

    Column {
        id: cards
        anchors { left: parent.left; right: parent.right; top: parent.top }
        spacing: 8

        // Portrait: the payment list, then the details, each a card.
        Rectangle {
            width: parent.width
            height: payment.arrangement.cardHeight
            visible: payment.portrait && payment.arrangement.paymentListShown
            radius: 10
            color: KitTheme.colors.surface
            VelmarPaymentList {
                objectName: "velmarPaymentListTop"
                anchors { fill: parent; margins: 8 }
                controller: payment.controller
            }
        }
        // Landscape: the details and the list side by side in one card.
        Rectangle {
            width: parent.width
            objectName: "velmarCheckDetailsCard"
            height: Math.max(0, Math.min(payment.detailsRoom,
                                         payment.portrait ? Math.max(detailsList.contentHeight + 16,
                                                                     payment.arrangement.cardHeight)
                                                          : detailsList.contentHeight + 16))
            visible: payment.arrangement.detailsShown
            radius: 10
            color: KitTheme.colors.surface
            Row {
                anchors { fill: parent; margins: 8 }
                spacing: 8
                ListView {
                    id: detailsList
                    objectName: "velmarCheckDetails"
                    width: !payment.portrait && payment.arrangement.paymentListShown ? (parent.width - 8) / 2
                                                                                      : parent.width
                    height: parent.height
                    clip: true
                    model: payment.controller.details
                    delegate: Item {
                        id: detail
                        required property bool heading
                        required property bool divider
                        required property string label
                        required property string amountText
                        required property bool emphasised
                        required property int index
                        objectName: "velmarDetail" + detail.index
                        width: ListView.view.width
                        height: detail.divider ? 9 : Math.max(detailLabel.implicitHeight, 24)
                        Rectangle {
                            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                            height: 1
                            visible: detail.divider
                            color: VelmarCheckoutStyle.edge
                        }
                        Text {
                            id: detailLabel
                            anchors { left: parent.left; right: detailAmount.left; rightMargin: 8
                                      verticalCenter: parent.verticalCenter }
                            visible: !detail.divider
                            textFormat: Text.PlainText
                            text: detail.label + ":"
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            font.pixelSize: detail.emphasised ? VelmarCheckoutStyle.label : VelmarCheckoutStyle.text
                            font.bold: detail.emphasised
                            color: KitTheme.colors.onSurface
                        }
                        Text {
                            id: detailAmount
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            visible: !detail.divider && !detail.heading
                            textFormat: Text.PlainText
                            text: detail.amountText
                            font.pixelSize: detail.emphasised ? VelmarCheckoutStyle.label : VelmarCheckoutStyle.text
                            font.bold: detail.emphasised
                            color: KitTheme.colors.onSurface
                        }
                    }
                }
                VelmarPaymentList {
                    objectName: "velmarPaymentListSide"
                    width: (parent.width - 8) / 2
                    height: parent.height
                    visible: !payment.portrait && payment.arrangement.paymentListShown
                    controller: payment.controller
                }
            }
        }
    }

    VelmarCheckoutCalculator {
        anchors { left: parent.left; right: parent.right; top: cards.bottom; topMargin: 8; bottom: parent.bottom }
        controller: payment.controller
        portrait: payment.portrait
        windowWidth: payment.windowWidth
        windowHeight: payment.windowHeight
    }
}
