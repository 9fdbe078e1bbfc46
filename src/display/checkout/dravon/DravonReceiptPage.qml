pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Checkout

// The Yorv receipt page: the header, the price panel beside (landscape) or
// above (portrait) what happened to the money, the four receipt buttons,
// and "Done" or the two ways to a later payment.
Rectangle {
    id: page

    required property DravonReceiptController controller
    readonly property bool landscape: page.width > page.height

    objectName: "dravonReceiptPage"
    color: KitTheme.colors.surface

    component BigButton: Rectangle {
        id: big
        property string text
        signal tapped()
        height: 96
        radius: 10
        color: "transparent"
        border.width: 1
        border.color: KitTheme.colors.onSurface
        Text {
            anchors.fill: parent
            anchors.margins: 8
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            font.pixelSize: 22
            color: KitTheme.colors.onSurface
            text: big.text
        }
        MouseArea {
            anchors.fill: parent
            onClicked: big.tapped()
        }
    }

    component WideButton: Rectangle {
        id: wide
        property string text
        property bool outlined: false
        signal pressed()
        height: 64
        radius: 10
        color: wide.outlined ? KitTheme.colors.surface : KitTheme.screenColors.positive
        border.width: wide.outlined ? 1 : 0
        border.color: KitTheme.colors.onSurface
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            font.pixelSize: 20
            color: KitTheme.colors.onSurface
            text: wide.text
        }
        MouseArea {
            anchors.fill: parent
            onClicked: wide.pressed()
        }
    }

    Item {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        ToolButton {
            id: backButton
            objectName: "dravonReceiptBack"
            visible: page.controller.backShown
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            text: "\u2190"
            font.pixelSize: 28
            onClicked: page.controller.back()
        }
        Text {
            anchors { left: backButton.visible ? backButton.right : parent.left; leftMargin: 16
                      verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            font.pixelSize: 22
            font.weight: Font.DemiBold
            color: KitTheme.colors.onSurface
            text: L10n.tr.format("orderOrderCheckoutScreenReceipt")
        }
        ToolButton {
            objectName: "dravonReceiptMenu"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            text: "\u22EE"
            font.pixelSize: 24
            onClicked: helpMenu.open()
            KitMenu {
                id: helpMenu
                MenuItem {
                    objectName: "dravonReceiptHelp"
                    text: L10n.tr.format("dravonHelp")
                    onTriggered: page.controller.help()
                }
            }
        }
        YorvCustomDivider {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        }
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        visible: page.controller.status === DravonPayController.Ready

        DravonPricePanel {
            id: panel
            anchors { left: parent.left; top: parent.top }
            width: page.landscape ? page.width * 0.35 : parent.width
            height: page.landscape ? parent.height : parent.height * 0.35
            controller: page.controller.panel
        }
        Item {
            id: receipt
            anchors { left: page.landscape ? panel.right : parent.left; right: parent.right
                      top: page.landscape ? parent.top : panel.bottom; bottom: parent.bottom; margins: 24 }
            Flickable {
                anchors { left: parent.left; right: parent.right; top: parent.top; bottom: ways.top; bottomMargin: 20 }
                contentHeight: column.implicitHeight
                clip: true
                Column {
                    id: column
                    width: parent.width
                    spacing: 20
                    Text {
                        objectName: "dravonReceiptVoided"
                        visible: page.controller.voided || page.controller.refunded
                        textFormat: Text.PlainText
                        font.pixelSize: 26
                        color: KitTheme.colors.onSurface
                        text: page.controller.voided ? L10n.tr.format("paymentVoided") : L10n.tr.format("paymentRefunded")
                    }
                    Text {
                        objectName: "dravonReceiptChange"
                        visible: text !== ""
                        textFormat: Text.PlainText
                        font.pixelSize: 26
                        color: KitTheme.screenColors.positive
                        text: page.controller.changeText
                    }
                    Text {
                        objectName: "dravonReceiptRemaining"
                        visible: text !== ""
                        textFormat: Text.PlainText
                        font.pixelSize: 26
                        color: KitTheme.colors.onSurface
                        text: page.controller.remainingText
                    }
                    Text {
                        width: column.width
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.PlainText
                        font.pixelSize: 22
                        color: KitTheme.colors.onSurface
                        text: L10n.tr.format("dravonReceiptHow")
                    }
                    Row {
                        spacing: 20
                        BigButton {
                            objectName: "dravonReceiptPrint"
                            width: (column.width - 20) / 2
                            text: L10n.tr.format("orderOrderCheckoutScreenOrderReceiptPrintReceipt")
                            onTapped: page.controller.print()
                        }
                        BigButton {
                            objectName: "dravonReceiptPrintOrder"
                            width: (column.width - 20) / 2
                            text: L10n.tr.format("dravonReceiptPrintOrder")
                            onTapped: page.controller.print()
                        }
                    }
                    Row {
                        spacing: 20
                        BigButton {
                            objectName: "dravonReceiptEmail"
                            width: (column.width - 20) / 2
                            text: L10n.tr.format("dravonReceiptEmail")
                            onTapped: page.controller.sendByEmail()
                        }
                        BigButton {
                            objectName: "dravonReceiptText"
                            width: (column.width - 20) / 2
                            text: L10n.tr.format("dravonReceiptText")
                            onTapped: page.controller.sendByText()
                        }
                    }
                }
            }
            Item {
                id: ways
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 64
                WideButton {
                    objectName: "dravonReceiptDone"
                    visible: page.controller.doneShown
                    anchors.fill: parent
                    text: L10n.tr.format("dravonReceiptDone")
                    onPressed: page.controller.done()
                }
                WideButton {
                    objectName: "dravonReceiptLater"
                    visible: !page.controller.doneShown
                    anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                    width: (parent.width - 24) / 2
                    outlined: true
                    text: L10n.tr.format("dravonReceiptPayLater")
                    onPressed: page.controller.payLater()
                }
                WideButton {
                    objectName: "dravonReceiptNext"
                    visible: !page.controller.doneShown
                    anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                    width: (parent.width - 24) / 2
                    text: L10n.tr.format("dravonReceiptNextPayment")
                    onPressed: page.controller.nextPayment()
                }
            }
        }
    }

    CustomLoadingIndicator {
        anchors.centerIn: parent
        visible: page.controller.status === DravonPayController.Loading
    }
}
