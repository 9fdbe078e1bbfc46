pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.OrderList

// The Dravon order detail: the facts card, the lines by guest with the
// totals, the payment rows and the actions (a column in landscape, a bar in
// portrait); the refund list over it while a payment is being chosen.
Rectangle {
    id: screen

    required property DravonOrderDetailController controller
    readonly property bool portrait: height > width

    color: KitTheme.colors.surface

    // The filling under an action's outline: green for Add Payment, red for
    // Cancel order, none for the others.
    component DravonActionTone: Rectangle {
        property int tone: 0
        objectName: "dravonActionTone"
        anchors.fill: parent
        z: -1
        radius: 4
        visible: tone !== 0
        color: tone === 1 ? KitTheme.screenColors.positive : KitTheme.screenColors.danger
    }

    function toneColor(tone) {
        return tone === 0 ? KitTheme.screenColors.danger
            : tone === 1 ? KitTheme.screenColors.warning : KitTheme.screenColors.positive;
    }

    component Info: Column {
        property string label
        property string value
        property color valueColor: KitTheme.colors.onSurface
        spacing: 2
        Text { textFormat: Text.PlainText; font.bold: true; color: KitTheme.colors.onSurface; text: parent.label }
        Text { textFormat: Text.PlainText; color: parent.valueColor; text: parent.value }
    }

    component Payments: Column {
        id: payments
        property var model
        property string prefix
        spacing: 0
        Text {
            textFormat: Text.PlainText
            font.bold: true
            color: KitTheme.colors.onSurface
            text: L10n.tr.format("dravonTransactions")
        }
        YorvCustomDivider { width: payments.width }
        Text {
            objectName: payments.prefix + "NoTransactions"
            visible: screen.controller.noTransactions
            textFormat: Text.PlainText
            color: KitTheme.colors.onSurface
            text: L10n.tr.format("dravonNoTransactions")
        }
        Repeater {
            model: payments.model
            delegate: Item {
                id: payment
                required property int index
                required property string time
                required property string date
                required property string typeName
                required property string amount
                required property string mark
                required property bool red
                objectName: "dravonPayment" + payment.index
                width: payments.width
                height: paymentRow.implicitHeight
                YorvPastPaymentWidget {
                    id: paymentRow
                    width: payment.width
                    time: payment.time
                    date: payment.date
                    typeName: payment.typeName
                    amount: payment.amount
                    mark: payment.mark
                    voided: payment.red
                    fontSize: DravonSizes.fontSize(screen.width, 15)
                }
            }
        }
    }

    // The app bar: back (the order reloaded first), the title, reload and
    // the order's employee.
    Rectangle {
        id: appBar
        objectName: "dravonDetailAppBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        color: KitTheme.theme.appBarBackground
        VelmarIconButton {
            id: backButton
            objectName: "dravonDetailBack"
            anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
            iconCodePoint: 0xE901
            tapAction: () => screen.controller.refundSelection ? screen.controller.closeRefundSelection()
                                                                : screen.controller.back()
        }
        VelmarText {
            anchors { left: backButton.right; leftMargin: 8; verticalCenter: parent.verticalCenter }
            text: screen.controller.refundSelection ? L10n.tr.format("dravonRefundTitle") : L10n.tr.format("dravonOrder")
            textStyle: KitTheme.text.titleLarge
            color: KitTheme.colors.onSurface
        }
        Row {
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 8
            VelmarIconButton {
                objectName: "dravonDetailReload"
                label: VelmarText { text: "\u21BB"; color: KitTheme.colors.onSurface; textStyle: KitTheme.text.titleLarge }
                tapAction: () => screen.controller.reload()
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                color: KitTheme.colors.onSurface
                text: screen.controller.employee
            }
        }
    }

    CustomLoadingIndicator {
        objectName: "dravonDetailLoading"
        visible: screen.controller.loading
        anchors.centerIn: parent
    }

    Item {
        id: body
        visible: !screen.controller.loading && !screen.controller.refundSelection
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: bar.top }

        Flow {
            id: facts
            objectName: "dravonFacts"
            x: 16
            y: 12
            width: (screen.portrait ? body.width : main.width) - 32
            spacing: 24
            Info { label: L10n.tr.format("orderDetailPlacedAt"); value: screen.controller.placedAt }
            Info {
                objectName: "dravonFactStatus"
                label: L10n.tr.format("orderDetailStatus")
                value: screen.controller.statusText
                valueColor: screen.toneColor(screen.controller.statusTone)
            }
            Info { label: L10n.tr.format("orderDetailOrderType"); value: screen.controller.orderType }
            Info { objectName: "dravonFactEmployee"; label: L10n.tr.format("orderDetailEmployee"); value: screen.controller.employee }
            Info { label: L10n.tr.format("orderDetailOrderId"); value: screen.controller.orderNumber }
            Info {
                objectName: "dravonFactNote"
                visible: screen.controller.note !== ""
                label: L10n.tr.format("orderDetailNote")
                value: screen.controller.note
            }
        }

        Item {
            id: main
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: screen.portrait ? body.width : body.width - actionColumn.width - 1
        }

        Flickable {
            id: items
            anchors { left: parent.left; top: facts.bottom; topMargin: 12; bottom: parent.bottom }
            width: screen.portrait ? body.width : Math.min(600, main.width / 2)
            contentHeight: itemsColumn.height
            clip: true
            Column {
                id: itemsColumn
                x: 16
                width: items.width - 32
                Text {
                    textFormat: Text.PlainText
                    font.bold: true
                    color: KitTheme.colors.onSurface
                    text: screen.controller.itemsTitle
                }
                Repeater {
                    model: screen.controller.lines
                    delegate: Item {
                        id: line
                        required property int index
                        required property bool header
                        required property string text
                        required property string detail
                        required property string amount
                        required property bool voided
                        required property bool modifier
                        objectName: "dravonLine" + line.index
                        width: itemsColumn.width
                        height: line.header ? 40 : 36
                        Rectangle {
                            visible: line.header
                            anchors.fill: parent
                            color: KitTheme.colors.surfaceContainerHigh
                        }
                        Text {
                            anchors { left: parent.left; leftMargin: line.modifier ? 32 : 8; verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText
                            font.bold: line.header
                            font.strikeout: line.voided
                            color: line.modifier ? KitTheme.colors.onSurfaceVariant : KitTheme.colors.onSurface
                            text: line.header ? line.text : line.detail + " \u00D7 " + line.text
                        }
                        Text {
                            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText
                            font.strikeout: line.voided
                            color: KitTheme.colors.onSurface
                            text: line.header ? line.detail : line.amount
                        }
                    }
                }
                YorvCustomDivider { width: itemsColumn.width }
                Repeater {
                    model: screen.controller.totals
                    delegate: Item {
                        id: total
                        required property int index
                        required property string label
                        required property string amount
                        required property bool accent
                        objectName: "dravonTotal" + total.index
                        width: itemsColumn.width
                        height: 28
                        Text {
                            textFormat: Text.PlainText
                            color: total.accent ? KitTheme.screenColors.warning : KitTheme.colors.onSurfaceVariant
                            text: total.label
                        }
                        Text {
                            anchors.right: parent.right
                            textFormat: Text.PlainText
                            color: total.accent ? KitTheme.screenColors.warning : KitTheme.colors.onSurfaceVariant
                            text: total.amount
                        }
                    }
                }
                Payments {
                    objectName: "dravonPortraitPayments"
                    prefix: "portrait"
                    visible: screen.portrait
                    width: itemsColumn.width
                    model: screen.controller.allPayments
                }
            }
        }

        Flickable {
            visible: !screen.portrait
            anchors { left: items.right; leftMargin: 16; right: main.right; rightMargin: 16; top: facts.bottom; topMargin: 12; bottom: parent.bottom }
            contentHeight: landscapePayments.height
            clip: true
            Payments {
                id: landscapePayments
                objectName: "dravonLandscapePayments"
                prefix: "landscape"
                width: parent.width
                model: screen.controller.payments
            }
        }

        Column {
            id: actionColumn
            objectName: "dravonActionColumn"
            visible: !screen.portrait
            anchors { right: parent.right; top: parent.top; topMargin: 16; rightMargin: 16 }
            width: screen.portrait ? 0 : 240
            spacing: 12
            Repeater {
                model: screen.controller.columnActions
                delegate: VelmarOutlinedButton {
                    id: action
                    required property int index
                    required property string label
                    required property int kind
                    required property int tone
                    objectName: "dravonAction" + action.index
                    width: actionColumn.width
                    text: action.label
                    tapAction: () => screen.controller.run(action.kind, false)
                    DravonActionTone { tone: action.tone }
                }
            }
        }
    }

    // The portrait bar: the main button, Re-Open, and the receipt or the menu.
    Row {
        id: bar
        objectName: "dravonActionBar"
        visible: screen.portrait && !screen.controller.loading && !screen.controller.refundSelection
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8 }
        height: screen.portrait ? 56 : 0
        spacing: 8
        Repeater {
            id: barRepeater
            model: screen.controller.barActions
            delegate: VelmarOutlinedButton {
                id: barAction
                required property int index
                required property string label
                required property int kind
                required property int tone
                objectName: "dravonBarAction" + barAction.index
                width: (bar.width - 64) / Math.max(1, barRepeater.count)
                text: barAction.label
                tapAction: () => screen.controller.run(barAction.kind, true)
                DravonActionTone { tone: barAction.tone }
            }
        }
        VelmarIconButton {
            id: menuButton
            objectName: "dravonBarMenu"
            visible: menuRepeater.count > 0
            label: VelmarText { text: "\u22EE"; color: KitTheme.colors.onSurface; textStyle: KitTheme.text.titleLarge }
            tapAction: () => menu.open()
            KitMenu {
                id: menu
                y: -implicitHeight
                Repeater {
                    id: menuRepeater
                    model: screen.controller.barMenu
                    delegate: MenuItem {
                        id: entry
                        required property int index
                        required property string label
                        required property int kind
                        objectName: "dravonMenuEntry" + entry.index
                        text: entry.label
                        onTriggered: screen.controller.run(entry.kind, true)
                    }
                }
            }
        }
    }

    // The refund list: every payment row of the order.
    Column {
        objectName: "dravonRefundList"
        visible: screen.controller.refundSelection
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; margins: 16 }
        spacing: 8
        Text {
            textFormat: Text.PlainText
            color: KitTheme.colors.onSurface
            text: L10n.tr.format("dravonRefundPrompt")
        }
        Rectangle { width: parent.width; height: 1; color: KitTheme.colors.outlineVariant }
        Text {
            visible: screen.controller.noTransactions
            textFormat: Text.PlainText
            color: KitTheme.colors.onSurface
            text: L10n.tr.format("dravonNoTransactions")
        }
        Repeater {
            model: screen.controller.refundRows
            delegate: Item {
                id: refund
                required property int index
                required property string time
                required property string date
                required property string amount
                required property string mark
                required property string orderId
                required property string employee
                required property bool red
                objectName: "dravonRefundRow" + refund.index
                width: parent.width
                height: 52
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    Text { textFormat: Text.PlainText; color: KitTheme.colors.onSurface; text: refund.time }
                    Text { textFormat: Text.PlainText; color: KitTheme.colors.onSurfaceVariant; text: refund.date }
                }
                Text {
                    x: parent.width * 0.3
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    color: refund.red ? KitTheme.screenColors.danger : KitTheme.colors.onSurface
                    text: refund.amount
                }
                Column {
                    x: parent.width * 0.55
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        textFormat: Text.PlainText
                        color: refund.red ? KitTheme.screenColors.danger : KitTheme.colors.onSurface
                        text: "\u2713 " + refund.mark
                    }
                    Text { textFormat: Text.PlainText; color: KitTheme.colors.onSurfaceVariant; text: refund.orderId }
                }
                Text {
                    visible: !screen.portrait
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    color: refund.red ? KitTheme.screenColors.danger : KitTheme.colors.onSurface
                    text: refund.employee
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: screen.controller.refundRow(refund.index)
                }
            }
        }
    }
}
