import QtQuick
import Velmar.UiKit
import Velmar.Display.ReceiptOptions

// The Quenda edition's options: one card with the printed receipt, the
// e-mail and phone fields and Submit; the activity indicator once the step
// completes.
Rectangle {
    id: body

    required property ReceiptOptionsController controller

    // The shown parts of the page.
    readonly property bool waiting: body.controller.status === ReceiptOptionsController.Waiting
    readonly property bool completed: body.controller.status === ReceiptOptionsController.Completed

    color: KitTheme.colors.surfaceContainerLow

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        color: KitTheme.colors.surfaceContainerLowest

        Text {
            anchors.centerIn: parent
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: L10n.tr.format("orderOrderCheckoutScreenOrderReceiptReceipt")
            color: KitTheme.colors.onSurface
            font.pixelSize: 20
        }
    }

    Item {
        id: area
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }

        ReceiptOptionsWaiting {
            objectName: "waitingPanel"
            anchors.fill: parent
            visible: body.waiting
            controller: body.controller
        }

        VelmarCircularLoadingIndicator {
            objectName: "quendaIndicator"
            anchors.centerIn: parent
            visible: body.completed
        }

        Rectangle {
            id: card
            objectName: "quendaCard"
            visible: !body.waiting && !body.completed
            anchors.centerIn: parent
            width: 450
            height: content.implicitHeight + 48
            radius: 12
            color: KitTheme.colors.surfaceContainerLowest

            Column {
                id: content
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
                spacing: 16

                Text {
                    objectName: "quendaTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    text: L10n.tr.format("orderOrderCheckoutScreenContentReceiptOptions")
                    color: KitTheme.colors.onSurface
                    font.pixelSize: 20
                    font.bold: true
                }
                Column {
                    width: parent.width
                    spacing: 8

                    Row {
                        width: parent.width
                        spacing: 12

                        VelmarIcon { codePoint: 0xE914; size: 24; color: KitTheme.colors.onSurface }
                        Text {
                            objectName: "quendaPrintReceipt"
                            width: parent.width - 72
                            textFormat: Text.PlainText
                            text: L10n.tr.format("orderOrderCheckoutScreenOrderReceiptPrintReceipt")
                            color: KitTheme.colors.onSurface
                            font.pixelSize: 16
                        }
                        Text { textFormat: Text.PlainText; text: "\u2713"; color: KitTheme.screenColors.checked; font.pixelSize: 20 }
                    }
                    Rectangle { width: parent.width; height: 1; color: KitTheme.screenColors.hairline }
                }

                CustomQuendaTextField {
                    id: emailField
                    objectName: "quendaEmail"
                    property bool firstFill: true
                    width: parent.width
                    fillColor: KitTheme.colors.surfaceContainerLowest
                    textColor: KitTheme.colors.onSurface
                    borderColor: KitTheme.screenColors.hairline
                    controller: emailText
                    hintText: L10n.tr.format("orderOrderCheckoutScreenContentYourEmail")
                    inputMethodHints: Qt.ImhEmailCharactersOnly
                    prefixIcon: Component { Text { textFormat: Text.PlainText; text: "\u2709"; color: KitTheme.colors.onSurface; font.pixelSize: 18 } }
                    validator: function(text) { return body.controller.emailError(text) }
                    changeAction: function(text) { body.controller.changeEmail(text) }
                    function fill() {
                        if (firstFill && body.controller.email !== "") {
                            emailText.text = body.controller.email;
                            firstFill = false;
                        }
                    }
                }
                CustomQuendaTextField {
                    id: phoneField
                    objectName: "quendaPhone"
                    property bool firstFill: true
                    width: parent.width
                    fillColor: KitTheme.colors.surfaceContainerLowest
                    textColor: KitTheme.colors.onSurface
                    borderColor: KitTheme.screenColors.hairline
                    controller: phoneText
                    hintText: L10n.tr.format("orderOrderCheckoutScreenContentYourPhone")
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    prefixIcon: Component { Text { textFormat: Text.PlainText; text: "\u260E"; color: KitTheme.colors.onSurface; font.pixelSize: 18 } }
                    formatter: function(oldText, start, end, text) { return body.controller.formatPhone(text) }
                    validator: function(text) { return body.controller.phoneError(text) }
                    changeAction: function(text) { body.controller.changePhone(text) }
                    function fill() {
                        if (firstFill && body.controller.phone !== "") {
                            phoneText.text = body.controller.phone;
                            firstFill = false;
                        }
                    }
                }

                Row {
                    id: buttons
                    width: parent.width
                    spacing: 16

                    Rectangle {
                        objectName: "quendaNoReceipt"
                        width: (buttons.width - buttons.spacing) / 2
                        height: 48
                        radius: 8
                        color: KitTheme.screenColors.attention
                        Text {
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: L10n.tr.format("orderOrderCheckoutScreenOrderReceiptNoReceipt")
                            color: KitTheme.screenColors.onAttention
                            font.pixelSize: 16
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: body.controller.noReceipt()
                        }
                    }
                    Rectangle {
                        objectName: "quendaSubmit"
                        readonly property bool enabledToSubmit: body.controller.submitEnabled
                        width: (buttons.width - buttons.spacing) / 2
                        height: 48
                        radius: 8
                        color: enabledToSubmit ? KitTheme.screenColors.confirm : KitTheme.screenColors.confirmDisabled
                        Text {
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: L10n.tr.format("orderOrderCheckoutScreenButtonsSubmit")
                            color: parent.enabledToSubmit ? KitTheme.screenColors.onAction
                                                          : KitTheme.screenColors.onConfirmDisabled
                            font.pixelSize: 16
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: parent.enabledToSubmit
                            onClicked: body.controller.submit()
                        }
                    }
                }
            }
        }
    }

    VelmarTextController { id: emailText }
    VelmarTextController { id: phoneText }

    Connections {
        target: body.controller
        function onEntriesChanged() {
            emailField.fill();
            phoneField.fill();
        }
    }
    Component.onCompleted: {
        emailField.fill();
        phoneField.fill();
    }
}
