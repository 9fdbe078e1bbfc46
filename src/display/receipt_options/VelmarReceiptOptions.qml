import QtQuick
import Velmar.UiKit
import Velmar.Display.ReceiptOptions

// The Velmar edition's options: a column of large outlined buttons, the
// phone and e-mail dialogs, and the waiting panel.
Rectangle {
    id: body

    required property ReceiptOptionsController controller
    readonly property var place: body.controller.buttonLayout(width, height)

    color: KitTheme.colors.surface

    VelmarAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        size: 0
        centerTitle: true
        automaticLeading: false
        title: L10n.tr.format("orderOrderCheckoutScreenOrderReceiptReceipt")
    }

    Item {
        id: area
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }

        ReceiptOptionsWaiting {
            objectName: "waitingPanel"
            anchors.fill: parent
            visible: body.controller.status === ReceiptOptionsController.Waiting
            controller: body.controller
        }

        Column {
            id: options
            objectName: "optionsColumn"
            visible: body.controller.status !== ReceiptOptionsController.Waiting
            readonly property int count: body.controller.fiscalizationOffered ? 5 : 4
            readonly property real widest: Math.max(noReceipt.implicitWidth, printReceipt.implicitWidth,
                                                    sms.implicitWidth, email.implicitWidth,
                                                    fiscalize.visible ? fiscalize.implicitWidth : 0)
            anchors.horizontalCenter: parent.horizontalCenter
            y: body.place.top ? body.place.paddingTop
                              : Math.max(body.place.paddingTop, (area.height - height) / 2)
            width: Math.min(widest, area.width - 32)
            spacing: body.place.spacing >= 0 ? body.place.spacing
                : Math.max(0, (area.height - body.place.paddingTop - body.place.paddingBottom
                               - count * body.place.buttonHeight) / Math.max(1, count - 1))

            VelmarOutlinedButton {
                id: noReceipt
                objectName: "noReceiptButton"
                width: options.width
                buttonHeight: body.place.buttonHeight
                iconCodePoint: 0xE912
                text: L10n.tr.format("orderOrderCheckoutScreenOrderReceiptNoReceipt")
                tapAction: function() { body.controller.noReceipt() }
            }
            VelmarOutlinedButton {
                id: printReceipt
                objectName: "printReceiptButton"
                width: options.width
                buttonHeight: body.place.buttonHeight
                iconCodePoint: 0xE914
                text: L10n.tr.format("orderOrderCheckoutScreenOrderReceiptPrintReceipt")
                tapAction: function() { body.controller.print() }
            }
            VelmarOutlinedButton {
                id: sms
                objectName: "smsButton"
                width: options.width
                buttonHeight: body.place.buttonHeight
                iconCodePoint: 0xE913
                text: L10n.tr.format("orderOrderCheckoutScreenOrderReceiptSms")
                tapAction: function() { phoneDialog.open() }
            }
            VelmarOutlinedButton {
                id: email
                objectName: "emailButton"
                width: options.width
                buttonHeight: body.place.buttonHeight
                iconCodePoint: 0xE916
                text: L10n.tr.format("orderOrderCheckoutScreenOrderReceiptEmail")
                tapAction: function() { emailDialog.open() }
            }
            VelmarOutlinedButton {
                id: fiscalize
                objectName: "fiscalizeButton"
                visible: body.controller.fiscalizationOffered
                width: options.width
                buttonHeight: body.place.buttonHeight
                iconCodePoint: 0xE909
                text: L10n.tr.format("orderOrderCheckoutScreenOrderReceiptFiscalize")
                tapAction: function() { body.controller.fiscal() }
            }
        }
    }

    ReceiptOptionsEntryDialog {
        id: phoneDialog
        objectName: "phoneDialog"
        parent: body
        title: L10n.tr.format("orderOrderCheckoutScreenOrderReceiptTypePhone")
        hint: body.controller.phoneMask
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        formatter: function(oldText, start, end, text) { return body.controller.formatPhone(text) }
        changeAction: function(text) { body.controller.changePhone(text.trim()) }
        acceptAction: function(typed) { body.controller.acceptPhone(typed) }
    }
    ReceiptOptionsEntryDialog {
        id: emailDialog
        objectName: "emailDialog"
        parent: body
        title: L10n.tr.format("orderOrderCheckoutScreenOrderReceiptTypeEmail")
        label: L10n.tr.format("orderOrderCheckoutScreenOrderReceiptEmail")
        inputMethodHints: Qt.ImhEmailCharactersOnly
        changeAction: function(text) { body.controller.changeEmail(text.trim()) }
        acceptAction: function(typed) { body.controller.acceptEmail(typed) }
    }
}
