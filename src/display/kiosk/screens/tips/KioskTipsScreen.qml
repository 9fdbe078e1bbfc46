pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Kiosk

// The kiosk's tips page: the tip question with its preset tiles and totals,
// then whatever the payment comes to, up to the receipt options. Colours
// and faces come from the kiosk options.
Rectangle {
    id: screen

    required property KioskTipsController controller
    readonly property bool portrait: screen.width <= screen.height
    readonly property real unit: screen.width / (screen.portrait ? 1080 : 1920)
    readonly property int view: screen.controller.view

    color: KioskLook.backgroundColor

    component KioskText: Text {
        textFormat: Text.PlainText
        font.family: KioskLook.fontFamily
        color: KioskLook.textColor
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
    component KioskButton: OrderButton {
        property string label
        property bool filled: true
        height: 110 * screen.unit
        caption: label.toUpperCase()
        backgroundColor: filled ? KioskLook.primaryColor : "transparent"
        bordered: !filled
        captionColor: filled ? KioskLook.primaryTextColor : KioskLook.textColor
    }

    Image {
        anchors.fill: parent
        visible: KioskLook.menuImageUrl !== ""
        source: KioskLook.menuImageUrl || ""
        fillMode: Image.Stretch
        opacity: KioskLook.menuImageOpacity
        asynchronous: true
    }

    TapHandler {
        grabPermissions: PointerHandler.ApprovesTakeOverByAnything
        onPressedChanged: if (pressed) screen.controller.touched()
    }

    Column {
        id: tipsPanel
        objectName: "kioskTipsPanel"
        visible: screen.view === KioskTipsController.Tips
        anchors.centerIn: parent
        width: screen.portrait ? screen.width - 120 * screen.unit : 1320 * screen.unit
        spacing: 40 * screen.unit

        KioskText {
            width: parent.width
            text: L10n.tr.format("kioskAddTips").toUpperCase()
            font.pixelSize: 52 * screen.unit
            font.bold: true
        }
        Column {
            objectName: "kioskTipsTotals"
            width: parent.width
            height: 200 * screen.unit
            KioskText {
                objectName: "kioskTipsGrandTotal"
                width: parent.width
                text: screen.controller.totalText
                font.pixelSize: 64 * screen.unit
                font.bold: true
            }
            KioskText {
                objectName: "kioskTipsTotalsLine"
                width: parent.width
                text: screen.controller.totalsLine
                font.pixelSize: 30 * screen.unit
            }
        }
        Flow {
            id: tilesFlow
            // As many whole tiles as fit a row, the rows centred.
            readonly property real tileWidth: (screen.portrait ? 300 : 400) * screen.unit
            readonly property int perRow: Math.max(1, Math.floor((parent.width + spacing) / (tileWidth + spacing)))
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(screen.controller.tipCount, perRow) * (tileWidth + spacing) - spacing
            spacing: 12
            Repeater {
                model: screen.controller.tips
                delegate: Rectangle {
                    id: tile
                    required property int index
                    required property string name
                    required property string amount
                    required property bool selected
                    objectName: "kioskTipTile" + tile.index
                    width: tilesFlow.tileWidth
                    height: (screen.portrait ? 180 : 220) * screen.unit
                    radius: 8
                    color: tile.selected ? Qt.rgba(KioskLook.primaryColor.r, KioskLook.primaryColor.g,
                                                   KioskLook.primaryColor.b, 0.8) : "transparent"
                    border.width: 2
                    border.color: tile.selected ? KioskLook.primaryColor : KioskLook.borderColor
                    Column {
                        anchors.centerIn: parent
                        width: parent.width - 20 * screen.unit
                        KioskText {
                            width: parent.width
                            text: tile.name
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font.pixelSize: 40 * screen.unit
                            font.bold: true
                            color: tile.selected ? KioskLook.primaryTextColor : KioskLook.textColor
                        }
                        KioskText {
                            width: parent.width
                            visible: tile.amount !== ""
                            text: tile.amount
                            font.pixelSize: 32 * screen.unit
                            color: tile.selected ? KioskLook.primaryTextColor : KioskLook.textColor
                        }
                    }
                    MouseArea { anchors.fill: parent; onClicked: screen.controller.tapTile(tile.index) }
                }
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 30 * screen.unit
            readonly property real buttonWidth: (screen.portrait ? tipsPanel.width : 800 * screen.unit) / 2 - 15 * screen.unit
            KioskButton {
                objectName: "kioskTipsBack"
                width: parent.buttonWidth
                filled: false
                label: L10n.tr.format("kioskTipsCancel")
                onTapped: screen.controller.back()
            }
            KioskButton {
                objectName: "koisk_next"
                width: parent.buttonWidth
                visible: screen.controller.tipChosen
                label: L10n.tr.format("kioskButtonsNext")
                onTapped: screen.controller.next()
            }
        }
    }

    KioskProgressIndicator {
        objectName: "kioskTipsProgress"
        anchors.fill: parent
        visible: screen.view === KioskTipsController.Progress
    }

    // What the payment came to, in the kiosk's words.
    Rectangle {
        objectName: "kioskTipsOutcome"
        anchors.fill: parent
        visible: screen.view > KioskTipsController.Progress && screen.view < KioskTipsController.ReceiptOptions
        color: screen.view === KioskTipsController.OrderComplete ? KioskLook.primaryColor
                                                                 : KioskLook.backgroundColor
        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 80 * screen.unit, 800 * screen.unit)
            spacing: 30 * screen.unit
            readonly property var titles: ({
                [KioskTipsController.WaitingForPayment]: "kioskMessagesWaitingForPayment",
                [KioskTipsController.PaymentRetry]: "kioskMessagesPaymentError",
                [KioskTipsController.PaymentFailure]: "kioskMessagesPaymentError",
                [KioskTipsController.Failure]: "kioskMessagesPrintingError",
                [KioskTipsController.OrderComplete]: "kioskMessagesOrderComplete",
                [KioskTipsController.Printing]: "kioskMessagesPrinting",
                [KioskTipsController.Printed]: "kioskMessagesOrderComplete"
            })
            readonly property bool numbered: screen.view >= KioskTipsController.Failure
            KioskText {
                objectName: "kioskTipsOutcomeTitle"
                width: parent.width
                text: parent.titles[screen.view] ? L10n.tr.format(parent.titles[screen.view]).toUpperCase() : ""
                font.pixelSize: 48 * screen.unit
                font.bold: true
                color: screen.view === KioskTipsController.OrderComplete ? KioskLook.primaryTextColor
                                                                         : KioskLook.textColor
            }
            KioskText {
                objectName: "keys.kiosk.order_number"
                width: parent.width
                visible: parent.numbered
                text: screen.controller.orderNumber
                font.pixelSize: 96 * screen.unit
                font.bold: true
                color: screen.view === KioskTipsController.OrderComplete ? KioskLook.primaryTextColor
                                                                         : KioskLook.textColor
            }
            KioskText {
                objectName: "kioskTipsOutcomeMessage"
                width: parent.width
                visible: screen.controller.message !== ""
                text: L10n.tr.format("kioskTipsError", {message: screen.controller.message})
                font.pixelSize: 30 * screen.unit
                color: KitTheme.screenColors.danger
            }
        }
    }

    // The card failed: pay again, at the counter, or cancel the order.
    Column {
        objectName: "kioskTipsRetry"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 60 * screen.unit }
        spacing: 20 * screen.unit
        visible: screen.view === KioskTipsController.PaymentRetry
        OrderButton {
            objectName: "kioskTipsRetryPay"
            width: parent.width
            height: 110 * screen.unit
            caption: L10n.tr.format("kioskButtonsRetry").toUpperCase()
            onTapped: screen.controller.retryPayment()
        }
        OrderButton {
            objectName: "kioskTipsRetryCounter"
            width: parent.width
            height: 110 * screen.unit
            visible: screen.controller.payAtCounterShown
            caption: L10n.tr.format("kioskPayAtCounter").toUpperCase()
            onTapped: screen.controller.retryAtCounter()
        }
        OrderButton {
            objectName: "kioskTipsRetryCancel"
            width: parent.width
            height: 110 * screen.unit
            backgroundColor: "transparent"
            bordered: true
            captionColor: KioskLook.textColor
            caption: L10n.tr.format("kioskButtonsCancelOrder").toUpperCase()
            onTapped: screen.controller.cancelOrder()
        }
    }

    Loader {
        id: receipt
        objectName: "kioskTipsReceipt"
        anchors.fill: parent
        function follow() {
            if (screen.view === KioskTipsController.ReceiptOptions && screen.controller.receiptOptions)
                receipt.setSource(Qt.resolvedUrl("../receipt/KioskReceiptOptions.qml"),
                                  {controller: screen.controller.receiptOptions})
            else
                receipt.source = ""
        }
        Connections {
            target: screen.controller
            function onViewChanged() { receipt.follow() }
        }
        Component.onCompleted: receipt.follow()
    }
}
