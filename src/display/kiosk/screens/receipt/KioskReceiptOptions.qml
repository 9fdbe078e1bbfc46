pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Kiosk

// The receipt options after a card payment: the order's number, the SMS and
// e-mail rows the kiosk offers, print and close, on the kiosk's colours.
Rectangle {
    id: panel

    required property KioskReceiptOptionsController controller
    readonly property bool portrait: panel.width <= panel.height
    readonly property real unit: panel.width / (panel.portrait ? 1080 : 1920)

    color: KioskLook.backgroundColor

    component KioskText: Text {
        textFormat: Text.PlainText
        font.family: KioskLook.fontFamily
        color: KioskLook.textColor
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
    component KioskButton: Rectangle {
        id: button
        property string label
        signal tapped()
        width: column.width
        height: 110 * panel.unit
        radius: 8
        color: KioskLook.primaryColor
        KioskText {
            anchors.centerIn: parent
            width: parent.width - 20 * panel.unit
            text: button.label.toUpperCase()
            color: KioskLook.primaryTextColor
            font.pixelSize: 34 * panel.unit
            font.bold: true
        }
        MouseArea { anchors.fill: parent; onClicked: button.tapped() }
    }
    // A channel's row: its button, its field with the send button inside,
    // or the words that it has been sent.
    component Channel: Item {
        id: channel
        property int form
        property string label
        property string text
        property string error
        property bool takesFocus
        property int hints
        property bool isPhone
        function edit(typed: string): string {
            if (channel.isPhone)
                return panel.controller.editPhone(typed)
            panel.controller.editEmail(typed)
            return typed
        }
        function send() {
            if (channel.isPhone)
                panel.controller.sendSms()
            else
                panel.controller.sendEmail()
        }
        function open() {
            if (channel.isPhone)
                panel.controller.openSms()
            else
                panel.controller.openEmail()
        }
        // The field opened by its button takes the keyboard at once.
        function grabKeyboard() {
            if (field.visible && channel.takesFocus)
                field.input.forceActiveFocus()
        }
        onTakesFocusChanged: channel.grabKeyboard()
        width: column.width
        height: channel.form === KioskReceiptOptionsController.Field ? field.height : 110 * panel.unit
        KioskButton {
            visible: channel.form === KioskReceiptOptionsController.Button
            label: channel.label
            onTapped: channel.open()
        }
        KioskText {
            objectName: channel.objectName + "Sent"
            anchors.centerIn: parent
            visible: channel.form === KioskReceiptOptionsController.Sent
            text: channel.label.toUpperCase() + " " + L10n.tr.format("kioskButtonsSent")
            font.pixelSize: 40 * panel.unit
        }
        CustomTextField {
            id: field
            objectName: channel.objectName + "Field"
            visible: channel.form === KioskReceiptOptionsController.Field
            maxWidth: column.width
            label: channel.label.toUpperCase()
            initialValue: channel.text
            inputMethodHints: channel.hints
            fontSize: 32 * panel.unit
            boxHeight: 100 * panel.unit
            errorText: channel.error
            formatter: (before, start, end, typed) => channel.edit(typed)
            submitAction: () => channel.send()
            borderColor: KioskLook.borderColor
            enabledBorderColor: KioskLook.borderColor
            textColor: KioskLook.textColor
            fillColor: KioskLook.backgroundColor
            onVisibleChanged: channel.grabKeyboard()
        }
        // The send button, inside the field's box at its end.
        Rectangle {
            objectName: channel.objectName + "Send"
            visible: field.visible
            anchors { right: field.right; bottom: field.bottom; margins: 10 * panel.unit }
            width: 220 * panel.unit
            height: 80 * panel.unit
            radius: 6
            color: KioskLook.primaryColor
            Row {
                anchors.centerIn: parent
                spacing: 10 * panel.unit
                KioskText {
                    text: L10n.tr.format("kioskButtonsSend").toUpperCase()
                    color: KioskLook.primaryTextColor
                    font.pixelSize: 28 * panel.unit
                    font.bold: true
                }
                KitIcon {
                    name: "send"
                    size: 32 * panel.unit
                    color: KioskLook.primaryTextColor
                }
            }
            MouseArea { anchors.fill: parent; onClicked: channel.send() }
        }
    }

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.min(panel.width - 80 * panel.unit, 600 * panel.unit * (panel.portrait ? 1.5 : 1))
        spacing: 40 * panel.unit

        KioskText {
            width: parent.width
            text: L10n.tr.format("kioskMessagesPaymentSuccess").toUpperCase()
            font.pixelSize: 52 * panel.unit
            font.bold: true
        }
        KioskText {
            objectName: "keys.kiosk.order_number"
            width: parent.width
            text: panel.controller.orderNumber
            font.pixelSize: 80 * panel.unit
            font.bold: true
        }
        Channel {
            objectName: "kioskReceiptSms"
            visible: panel.controller.offersSms
            form: panel.controller.smsForm
            label: L10n.tr.format("kioskButtonsSms")
            text: panel.controller.phone
            error: panel.controller.phoneError
            takesFocus: panel.controller.focusPhone
            hints: Qt.ImhDialableCharactersOnly
            isPhone: true
        }
        Channel {
            objectName: "kioskReceiptEmail"
            visible: panel.controller.offersEmail
            form: panel.controller.emailForm
            label: L10n.tr.format("kioskButtonsEmail")
            text: panel.controller.email
            takesFocus: panel.controller.focusEmail
            hints: Qt.ImhEmailCharactersOnly
            isPhone: false
        }
        KioskButton {
            objectName: "kioskReceiptPrint"
            label: L10n.tr.format("deliveryButtonsPrint")
            onTapped: panel.controller.print()
        }
        KioskButton {
            objectName: "kioskReceiptClose"
            label: L10n.tr.format("kioskButtonsClose")
            onTapped: panel.controller.close()
        }
    }
}
