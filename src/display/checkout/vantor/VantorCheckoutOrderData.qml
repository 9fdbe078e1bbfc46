pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The check: its header, the lines (sent ones grouped by the time they
// went to the kitchen), the payment summary and the footer.
Item {
    id: orderData

    required property VantorCheckoutController controller

    component SummaryRow: Item {
        id: summary
        property string label
        property string amount
        property bool struck: false
        width: parent ? parent.width : 0
        height: 24
        Text {
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: summary.label
            font.pixelSize: 15
            font.strikeout: summary.struck
            color: KitTheme.screenColors.onDarkGround
        }
        Text {
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: summary.amount
            font.pixelSize: 15
            font.strikeout: summary.struck
            color: KitTheme.screenColors.onDarkGround
        }
    }

    Rectangle {
        id: box
        anchors { fill: parent; margins: 10 }
        radius: 8
        color: KitTheme.screenColors.darkCard

        // Scrolls as a whole when the lines, the summary and the footer do not fit.
        Flickable {
            id: scroller
            anchors.fill: parent
            clip: true
            contentHeight: stack.implicitHeight + 20
            boundsBehavior: Flickable.StopAtBounds
        Column {
            id: stack
            x: 10
            y: 10
            width: scroller.width - 20
            spacing: 10
        Column {
            id: header
            width: stack.width
            spacing: 8
            Item {
                width: header.width
                height: 32
                KitIcon {
                    id: backIcon
                    objectName: "vantorCheckoutBack"
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    size: 24
                    name: "arrow_back"
                    color: KitTheme.screenColors.onDarkGround
                    TapHandler { onTapped: orderData.controller.back() }
                }
                Text {
                    objectName: "vantorCheckoutNumber"
                    anchors { left: backIcon.right; leftMargin: 10; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: L10n.tr.format("vantorCheckoutCheckNumber", {number: orderData.controller.checkNumber})
                    font.pixelSize: 18
                    font.bold: true
                    color: KitTheme.screenColors.onDarkGround
                }
                KitIcon {
                    id: optionsIcon
                    objectName: "vantorCheckoutOptionsMenu"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    size: 24
                    name: "more_vert"
                    color: KitTheme.screenColors.onDarkGround
                    TapHandler { onTapped: orderData.controller.openOptions() }
                }
                KitIcon {
                    objectName: "vantorCheckoutReviewIcon"
                    visible: orderData.controller.mobile
                    anchors { right: optionsIcon.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    size: 24
                    name: "filter_list"
                    color: KitTheme.screenColors.onDarkGround
                    TapHandler { onTapped: orderData.controller.openReview() }
                }
            }
            Rectangle { width: header.width; height: 0.5; color: KitTheme.screenColors.hairline }
            Item {
                width: header.width
                height: 24
                Text {
                    objectName: "vantorCheckoutWaiter"
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: orderData.controller.waiter
                    font.pixelSize: 14
                    color: KitTheme.screenColors.onDarkGround
                }
                Text {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: L10n.tr.format("vantorCheckoutGuests", {count: orderData.controller.guests})
                    font.pixelSize: 14
                    color: KitTheme.screenColors.onDarkGround
                }
            }
        }

        ListView {
            id: lines
            objectName: "vantorCheckoutLines"
            width: stack.width
            // The rest of the box, at least a few lines.
            height: Math.max(120, box.height - 40 - header.height - section.height - footer.height - 30)
            clip: true
            model: orderData.controller.lines
            delegate: Rectangle {
                id: lineRow
                required property string name
                required property string quantity
                required property string amount
                required property bool modifier
                required property bool sent
                required property bool groupEnd
                width: lines.width
                height: (lineRow.modifier ? 24 : 36) + (lineRow.groupEnd ? 5 : 0)
                color: lineRow.sent ? KitTheme.screenColors.lineSent : KitTheme.screenColors.linePlain
                Rectangle {
                    visible: lineRow.groupEnd
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: 5
                    color: KitTheme.screenColors.darkPanel
                }
                Text {
                    anchors { left: parent.left; leftMargin: lineRow.modifier ? 32 : 8; right: lineAmount.left
                              rightMargin: 8; verticalCenter: parent.verticalCenter }
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: lineRow.modifier ? lineRow.name : lineRow.quantity + "  " + lineRow.name
                    font.pixelSize: lineRow.modifier ? 13 : 15
                    color: KitTheme.screenColors.onDarkGround
                }
                Text {
                    id: lineAmount
                    anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    visible: !lineRow.modifier
                    textFormat: Text.PlainText
                    text: lineRow.amount
                    font.pixelSize: 15
                    color: KitTheme.screenColors.onDarkGround
                }
            }
        }

        Rectangle {
            id: section
            objectName: "vantorCheckoutSection"
            width: stack.width
            height: sectionColumn.implicitHeight + 10
            color: KitTheme.screenColors.darkPanel
            Column {
                id: sectionColumn
                anchors { left: parent.left; right: parent.right; top: parent.top }
                spacing: 2.5
                Rectangle {
                    width: sectionColumn.width
                    height: 26
                    color: KitTheme.screenColors.frame
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: L10n.tr.format("vantorCheckoutPayment")
                        font.pixelSize: 15
                        color: KitTheme.screenColors.onDarkGround
                    }
                }
                Column {
                    x: 8
                    width: sectionColumn.width - 16
                    spacing: 2.5
                    SummaryRow { label: L10n.tr.format("vantorCheckoutSubtotal"); amount: orderData.controller.subtotal }
                    SummaryRow {
                        objectName: "vantorSectionTax"
                        label: L10n.tr.format("vantorCheckoutTax")
                        amount: orderData.controller.tax
                        struck: orderData.controller.taxStruck
                    }
                    Repeater {
                        model: orderData.controller.charges
                        delegate: SummaryRow {
                            id: charge
                            required property var model
                            objectName: "vantorSectionCharge"
                            label: charge.model.label
                            amount: charge.model.amount
                        }
                    }
                    SummaryRow {
                        visible: orderData.controller.discount.length > 0
                        label: L10n.tr.format("vantorCheckoutDiscount")
                        amount: orderData.controller.discount
                    }
                    SummaryRow {
                        visible: orderData.controller.cashDiscount.length > 0
                        label: L10n.tr.format("vantorCheckoutCashDiscount")
                        amount: orderData.controller.cashDiscount
                    }
                    Rectangle { width: parent.width; height: 1; color: KitTheme.screenColors.onDarkGround }
                    SummaryRow { label: L10n.tr.format("vantorCheckoutTotalRow"); amount: orderData.controller.sectionTotal }
                    SummaryRow { label: L10n.tr.format("vantorCheckoutBalanceDueRow"); amount: orderData.controller.sectionBalance }
                    SummaryRow { label: L10n.tr.format("vantorCheckoutCashPaymentRow"); amount: orderData.controller.cashPayment }
                    SummaryRow { label: L10n.tr.format("vantorCheckoutTipRow"); amount: orderData.controller.tipSum }
                    SummaryRow {
                        objectName: "vantorSectionTendered"
                        label: L10n.tr.format("vantorCheckoutTotalRow")
                        amount: orderData.controller.tenderedTotal
                    }
                }
            }
        }

        Column {
            id: footer
            width: stack.width
            spacing: 10
            Row {
                visible: orderData.controller.footerFull
                width: footer.width
                spacing: 5
                Repeater {
                    model: [
                        { key: "vantorCheckoutReceipt", icon: "filter_list", name: "vantorFooterReceipt" },
                        { key: "vantorCheckoutRefund", icon: "close", name: "vantorFooterRefund" },
                        { key: "vantorCheckoutAdjust", icon: "edit", name: "vantorFooterAdjust" }
                    ]
                    delegate: Rectangle {
                        id: footerButton
                        required property var modelData
                        required property int index
                        objectName: footerButton.modelData.name
                        width: (footer.width - 10) / 3
                        height: 50
                        radius: 8
                        color: KitTheme.screenColors.darkPanel
                        Row {
                            anchors.centerIn: parent
                            spacing: 6
                            KitIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                size: 16
                                name: footerButton.modelData.icon
                                color: KitTheme.screenColors.onDarkGround
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                textFormat: Text.PlainText
                                text: L10n.tr.format(footerButton.modelData.key)
                                font.pixelSize: 15
                                color: KitTheme.screenColors.onDarkGround
                            }
                        }
                        // "Receipt" has no action.
                        TapHandler {
                            onTapped: {
                                if (footerButton.index === 1)
                                    orderData.controller.refund();
                                else if (footerButton.index === 2)
                                    orderData.controller.adjust();
                            }
                        }
                    }
                }
            }
            Row {
                width: footer.width
                spacing: 5
                Rectangle {
                    objectName: "vantorFooterCloseCheck"
                    visible: orderData.controller.footerFull
                    width: (footer.width - 5) / 2
                    height: 50
                    radius: 8
                    color: KitTheme.screenColors.darkPanel
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: L10n.tr.format("vantorCheckoutCloseCheck")
                        font.pixelSize: 16
                        color: KitTheme.screenColors.onDarkGround
                    }
                    TapHandler { onTapped: orderData.controller.closeCheck() }
                }
                Rectangle {
                    objectName: "vantorFooterDone"
                    width: orderData.controller.footerFull ? (footer.width - 5) / 2 : footer.width
                    height: 50
                    radius: 8
                    color: KitTheme.screenColors.darkPanel
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: L10n.tr.format("vantorCheckoutDone")
                        font.pixelSize: 16
                        color: KitTheme.screenColors.onDarkGround
                    }
                    TapHandler { onTapped: orderData.controller.back() }
                }
            }
        }
        }
        }
    }
}
