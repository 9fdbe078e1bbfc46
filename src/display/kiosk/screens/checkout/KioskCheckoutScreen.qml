pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Kiosk

// The kiosk's order summary and the payment views over it: the lines with
// their quantity controls, the note and dining choice, suggestions, the
// amounts and the pay tiles; then progress, the wait on the card device,
// the card failure's ways on, order complete, printing and printed, and the
// failures. Colours and faces come from the kiosk options.
Rectangle {
    id: screen

    required property KioskCheckoutController controller
    readonly property bool portrait: screen.width <= screen.height
    readonly property real unit: screen.width / (screen.portrait ? 1080 : 1920)
    readonly property real textUnit: screen.unit * KioskLook.fontScale
    readonly property real columnWidth: screen.portrait ? screen.width - 120 * screen.unit : 1320 * screen.unit
    readonly property int view: screen.controller.view

    color: KioskLook.backgroundColor

    component KioskText: Text {
        textFormat: Text.PlainText
        font.family: KioskLook.fontFamily
        font.pixelSize: 28 * screen.textUnit
        color: KioskLook.textColor
        elide: Text.ElideRight
    }
    // A wide captioned button: filled, or framed on a transparent ground.
    component KioskWideButton: OrderButton {
        property bool framed: false
        height: 100 * screen.unit
        backgroundColor: framed ? "transparent" : KioskLook.primaryColor
        bordered: framed
        captionColor: framed ? KioskLook.textColor : KioskLook.primaryTextColor
    }
    // A centred column of the full-screen views.
    component KioskMessage: KioskText {
        width: parent ? parent.width : 0
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        font.pixelSize: 44 * screen.textUnit
        font.weight: Font.Bold
    }
    component KioskError: KioskMessage {
        color: KitTheme.screenColors.danger
        font.pixelSize: 30 * screen.textUnit
        font.weight: Font.Normal
    }
    component KioskOrderNumber: KioskMessage {
        objectName: "keys.kiosk.order_number"
        text: screen.controller.orderNumber
        font.pixelSize: 90 * screen.textUnit
    }

    Image {
        anchors.fill: parent
        visible: KioskLook.menuImageUrl !== ""
        source: KioskLook.menuImageUrl || ""
        fillMode: Image.Stretch
        opacity: KioskLook.menuImageOpacity
        asynchronous: true
    }

    // Any touch keeps the session going; it never takes the touch itself.
    TapHandler {
        grabPermissions: PointerHandler.ApprovesTakeOverByAnything
        onPressedChanged: if (pressed) screen.controller.touched()
    }

    // The order summary.
    Item {
        id: summary
        objectName: "kioskCheckoutSummary"
        anchors { fill: parent; topMargin: 30 * screen.unit; bottomMargin: 30 * screen.unit }
        visible: screen.view === KioskCheckoutController.Checkout

        Item {
            id: heading
            anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 60 * screen.unit; rightMargin: 60 * screen.unit }
            height: 90 * screen.unit
            Rectangle {
                objectName: "kioskCheckoutBack"
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                width: backText.implicitWidth + 40 * screen.unit
                height: 70 * screen.unit
                radius: 10
                color: "transparent"
                border.color: KioskLook.borderColor
                KioskText {
                    id: backText
                    anchors.centerIn: parent
                    text: "< " + L10n.tr.format("kioskCheckoutBack").toUpperCase()
                }
                MouseArea { anchors.fill: parent; onClicked: screen.controller.back() }
            }
            KioskText {
                anchors.centerIn: parent
                text: L10n.tr.format("kioskCheckout").toUpperCase()
                font.pixelSize: 44 * screen.textUnit
                font.weight: Font.Bold
            }
            KioskText {
                objectName: "kioskCheckoutItemCount"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                visible: screen.controller.itemCount >= 0
                text: L10n.tr.format("kioskMessagesItems").toUpperCase() + ": " + screen.controller.itemCount
            }
        }

        ListView {
            id: lineList
            objectName: "kioskCheckoutLines"
            anchors { top: heading.bottom; bottom: lower.top; horizontalCenter: parent.horizontalCenter; topMargin: 20 * screen.unit; bottomMargin: 20 * screen.unit }
            width: screen.portrait ? screen.width - 120 * screen.unit : 800 * screen.unit
            clip: true
            spacing: 12 * screen.unit
            model: screen.controller.lines
            delegate: Column {
                id: line
                required property int index
                required property string title
                required property string price
                required property var modifiers
                required property var modifierSums
                required property string note
                required property string quantity
                required property string total
                required property string picture
                required property bool minusRemoves
                required property bool plusEnabled
                width: ListView.view.width
                spacing: 6 * screen.unit
                Row {
                    width: parent.width
                    spacing: 16 * screen.unit
                    Image {
                        width: line.picture === "" ? 0 : parent.width / 4
                        height: width * 3 / 4
                        visible: line.picture !== ""
                        source: line.picture
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                    }
                    Column {
                        width: parent.width - (line.picture === "" ? 0 : parent.width / 4 + 16 * screen.unit)
                        spacing: 4 * screen.unit
                        Item {
                            width: parent.width
                            height: 44 * screen.unit
                            MouseArea { anchors.fill: parent; onClicked: screen.controller.editLine(line.index) }
                            KioskText {
                                anchors { left: parent.left; right: linePrice.left; verticalCenter: parent.verticalCenter }
                                text: line.title
                                font.weight: Font.Bold
                            }
                            KioskText {
                                id: linePrice
                                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                                text: line.price
                                font.weight: Font.Bold
                            }
                        }
                        Repeater {
                            model: line.modifiers
                            delegate: Item {
                                id: modifierRow
                                required property int index
                                required property string modelData
                                width: parent.width
                                height: 36 * screen.unit
                                KioskText {
                                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                                    text: modifierRow.modelData
                                    font.pixelSize: 24 * screen.textUnit
                                }
                                KioskText {
                                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                                    text: line.modifierSums[modifierRow.index] || ""
                                    font.pixelSize: 24 * screen.textUnit
                                }
                            }
                        }
                        Rectangle { width: parent.width; height: 1; visible: line.note !== ""; color: KioskLook.borderColor }
                        KioskText {
                            width: parent.width
                            visible: line.note !== ""
                            text: line.note
                            font.italic: true
                            font.pixelSize: 24 * screen.textUnit
                        }
                        Item {
                            width: parent.width
                            height: 70 * screen.unit
                            Row {
                                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                                spacing: 20 * screen.unit
                                Rectangle {
                                    objectName: "remove"
                                    width: 64 * screen.unit; height: 64 * screen.unit; radius: width / 2
                                    color: KioskLook.primaryColor
                                    KitIcon {
                                        anchors.centerIn: parent
                                        size: 40 * screen.unit
                                        name: line.minusRemoves ? "delete_outline" : "remove"
                                        color: KioskLook.primaryTextColor
                                    }
                                    MouseArea { anchors.fill: parent; onClicked: screen.controller.decrease(line.index) }
                                }
                                KioskText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: line.quantity
                                    font.weight: Font.Bold
                                }
                                Rectangle {
                                    objectName: "kioskCheckoutPlus"
                                    width: 64 * screen.unit; height: 64 * screen.unit; radius: width / 2
                                    color: KioskLook.primaryColor
                                    opacity: line.plusEnabled ? 1 : 0.6
                                    KitIcon {
                                        anchors.centerIn: parent
                                        size: 40 * screen.unit
                                        name: "add"
                                        color: KioskLook.primaryTextColor
                                    }
                                    MouseArea { anchors.fill: parent; enabled: line.plusEnabled; onClicked: screen.controller.increase(line.index) }
                                }
                            }
                            KioskText {
                                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                                text: line.total
                                font.weight: Font.Bold
                            }
                        }
                    }
                }
                Rectangle { width: parent.width; height: 1; color: KioskLook.borderColor }
            }
        }

        Column {
            id: lower
            anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
            width: screen.columnWidth
            spacing: 22 * screen.unit

            // The note and the dining choice.
            Row {
                width: parent.width
                spacing: 20 * screen.unit
                CustomTextField {
                    id: noteField
                    objectName: "kioskCheckoutNote"
                    width: parent.width - (dining.width > 0 ? dining.width + 20 * screen.unit : 0)
                    boxHeight: 80 * screen.unit
                    text: screen.controller.note
                    hintText: L10n.tr.format("kioskHintNotes")
                    fontFamily: KioskLook.fontFamily
                    fontSize: 24 * screen.textUnit
                    hintFontSize: 24 * screen.textUnit
                    textColor: KioskLook.textColor
                    hintColor: KioskLook.borderColor
                    fillColor: "transparent"
                    borderColor: KioskLook.borderColor
                    showSuffix: false
                    changeAction: (text) => screen.controller.editNote(text)
                }
                Row {
                    id: dining
                    spacing: 10 * screen.unit
                    Repeater {
                        model: [true, false]
                        delegate: Rectangle {
                            id: choice
                            required property bool modelData
                            readonly property bool chosen: choice.modelData === screen.controller.dineInChosen
                            objectName: choice.modelData ? "kioskDineIn" : "kioskTakeOut"
                            visible: choice.modelData ? screen.controller.dineInShown : screen.controller.takeOutShown
                            width: 220 * screen.unit
                            height: 80 * screen.unit
                            radius: 10
                            color: choice.chosen ? KioskLook.primaryColor : "transparent"
                            border.color: KioskLook.borderColor
                            Behavior on color { ColorAnimation { duration: 500 } }
                            KioskText {
                                anchors.centerIn: parent
                                text: L10n.tr.format(choice.modelData ? "kioskMessagesDinein" : "kioskMessagesTogo").toUpperCase()
                                color: choice.chosen ? KioskLook.primaryTextColor : KioskLook.textColor
                                font.pixelSize: 24 * screen.textUnit
                            }
                            MouseArea { anchors.fill: parent; onClicked: screen.controller.chooseDining(choice.modelData) }
                        }
                    }
                }
            }

            // Suggested items: a tap adds one.
            Column {
                width: parent.width
                visible: suggestionList.count > 0
                spacing: 10 * screen.unit
                KioskText { text: L10n.tr.format("kioskAlsoGoodWith").toUpperCase(); font.weight: Font.Bold }
                ListView {
                    id: suggestionList
                    objectName: "kioskCheckoutSuggestions"
                    width: parent.width
                    height: 160 * screen.textUnit
                    orientation: ListView.Horizontal
                    spacing: 14 * screen.unit
                    clip: true
                    model: screen.controller.suggestions
                    delegate: Rectangle {
                        id: card
                        required property int index
                        required property string name
                        required property string picture
                        required property string price
                        width: 200 * screen.textUnit
                        height: ListView.view.height
                        radius: 10
                        color: "transparent"
                        border.color: KioskLook.borderColor
                        Image {
                            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: cardName.top; margins: 6 * screen.unit }
                            source: card.picture
                            visible: card.picture !== ""
                            fillMode: Image.PreserveAspectFit
                            asynchronous: true
                        }
                        KioskText {
                            id: cardName
                            anchors { left: parent.left; right: parent.right; bottom: cardPrice.top; margins: 6 * screen.unit }
                            horizontalAlignment: Text.AlignHCenter
                            text: card.name
                            font.pixelSize: 22 * screen.textUnit
                        }
                        KioskText {
                            id: cardPrice
                            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 6 * screen.unit }
                            text: card.price
                            font.pixelSize: 22 * screen.textUnit
                            font.weight: Font.Bold
                        }
                        MouseArea { anchors.fill: parent; onClicked: screen.controller.addSuggestion(card.index) }
                    }
                }
            }

            // The amounts.
            Column {
                objectName: "kioskCheckoutAmounts"
                width: parent.width
                spacing: 6 * screen.unit
                Repeater {
                    model: screen.controller.amounts
                    delegate: Column {
                        id: amountRow
                        required property string labelKey
                        required property string label
                        required property string amount
                        required property bool isTotal
                        width: parent.width
                        spacing: 6 * screen.unit
                        Rectangle { width: parent.width; height: 2; visible: amountRow.isTotal; color: "white" }
                        Item {
                            width: parent.width
                            height: (amountRow.isTotal ? 52 : 40) * screen.unit
                            KioskText {
                                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                                text: (amountRow.labelKey !== "" ? L10n.tr.format(amountRow.labelKey) : amountRow.label) + ":"
                                font.weight: amountRow.isTotal ? Font.Bold : Font.Normal
                                font.pixelSize: (amountRow.isTotal ? 36 : 28) * screen.textUnit
                            }
                            KioskText {
                                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                                text: amountRow.amount
                                color: amountRow.isTotal ? KioskLook.primaryColor : KioskLook.textColor
                                font.weight: amountRow.isTotal ? Font.Bold : Font.Normal
                                font.pixelSize: (amountRow.isTotal ? 36 : 28) * screen.textUnit
                            }
                        }
                    }
                }
            }

            // The pay tiles.
            KioskText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.tr.format("kioskMessagesChoosePayment").toUpperCase()
                font.weight: Font.Bold
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 30 * screen.unit
                Repeater {
                    model: [true, false]
                    delegate: Rectangle {
                        id: tile
                        required property bool modelData
                        objectName: tile.modelData ? "kiosk_pay_at_counter" : "kioskPayHere"
                        visible: tile.modelData ? screen.controller.payAtCounterShown : screen.controller.payHereShown
                        width: 360 * screen.unit
                        height: 170 * screen.unit
                        radius: 10
                        color: KioskLook.primaryColor
                        Column {
                            anchors.centerIn: parent
                            spacing: 10 * screen.unit
                            KitIcon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                size: 35 * screen.textUnit * 1.6
                                name: tile.modelData ? "point_of_sale" : "credit_card"
                                color: KioskLook.primaryTextColor
                            }
                            KioskText {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: L10n.tr.format(tile.modelData ? "kioskPayAtCounter" : "kioskPayHere").toUpperCase()
                                color: KioskLook.primaryTextColor
                                font.weight: Font.Bold
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: tile.modelData ? screen.controller.payAtCounter() : screen.controller.payHere()
                        }
                    }
                }
            }
        }
    }

    KioskProgressIndicator {
        objectName: "kioskCheckoutProgress"
        anchors.fill: parent
        visible: screen.view === KioskCheckoutController.Progress
    }

    // The wait on the card device.
    Item {
        objectName: "kioskCheckoutWait"
        anchors.fill: parent
        visible: screen.view === KioskCheckoutController.Wait
        Column {
            anchors.centerIn: parent
            width: screen.columnWidth
            spacing: 20 * screen.unit
            KioskMessage { text: L10n.tr.format("kioskMessagesWaitingForPayment").toUpperCase() }
            KioskMessage { text: L10n.tr.format("kioskCheckoutFollowDevice"); font.weight: Font.Normal; font.pixelSize: 30 * screen.textUnit }
        }
        Item {
            id: arrowBox
            anchors { right: parent.right; bottom: cancelWait.top; bottomMargin: 30 * screen.unit }
            width: 360
            height: 320
            KitIcon {
                id: arrow
                y: (arrowBox.height - height) / 2
                size: 200
                name: "arrow_forward"
                color: KioskLook.primaryColor
                SequentialAnimation on x {
                    running: arrowBox.visible
                    loops: Animation.Infinite
                    NumberAnimation { from: 0; to: arrowBox.width - arrow.width; duration: 1500; easing.type: Easing.InOutQuad }
                    NumberAnimation { to: 0; duration: 500 }
                }
            }
        }
        KioskWideButton {
            id: cancelWait
            objectName: "kioskCheckoutCancelWait"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 60 * screen.unit }
            framed: true
            caption: L10n.tr.format("kioskCheckoutCancel").toUpperCase()
            onTapped: screen.controller.cancelPayment()
        }
    }

    // Order complete, printing, printed.
    Column {
        objectName: "kioskCheckoutComplete"
        anchors.centerIn: parent
        width: 600 * screen.unit * (screen.portrait ? 1.5 : 1)
        spacing: 30 * screen.unit
        visible: screen.view === KioskCheckoutController.OrderComplete || screen.view === KioskCheckoutController.Printing
                 || screen.view === KioskCheckoutController.Printed
        KioskMessage {
            text: screen.view === KioskCheckoutController.Printing ? L10n.tr.format("kioskMessagesPrinting").toUpperCase()
                                                                   : L10n.tr.format("kioskMessagesOrderComplete").toUpperCase()
        }
        KioskOrderNumber {}
        KioskMessage {
            objectName: "kioskCheckoutGoToCounter"
            visible: screen.controller.atCounter && screen.view !== KioskCheckoutController.Printing
            text: L10n.tr.format("kioskMessagesGoToCheckout").toUpperCase()
            font.pixelSize: 36 * screen.textUnit
        }
    }

    // The card failed: pay again, at the counter, or cancel the order.
    Item {
        objectName: "kioskCheckoutRetry"
        anchors.fill: parent
        visible: screen.view === KioskCheckoutController.Retry
        Column {
            anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.verticalCenter; verticalCenterOffset: -120 * screen.unit }
            width: Math.min(800 * screen.unit, screen.width - 120 * screen.unit)
            spacing: 30 * screen.unit
            KitIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 200 * screen.unit
                name: "warning"
                color: KitTheme.screenColors.danger
            }
            KioskMessage { text: L10n.tr.format("kioskMessagesPaymentError").toUpperCase(); font.pixelSize: 36 * screen.textUnit }
            KioskError {
                objectName: "kioskCheckoutRetryMessage"
                text: L10n.tr.format("kioskCheckoutErrorMessage", {message: screen.controller.failureMessage})
            }
        }
        Column {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 60 * screen.unit }
            spacing: 20 * screen.unit
            KioskWideButton {
                objectName: "kioskCheckoutRetryPay"
                width: parent.width
                radius: 4
                caption: L10n.tr.format("kioskButtonsRetry").toUpperCase()
                onTapped: screen.controller.retryPayment()
            }
            KioskWideButton {
                objectName: "kioskCheckoutRetryCounter"
                width: parent.width
                radius: 4
                visible: screen.controller.payAtCounterShown
                caption: L10n.tr.format("kioskPayAtCounter").toUpperCase()
                onTapped: screen.controller.retryAtCounter()
            }
            KioskWideButton {
                objectName: "kioskCheckoutRetryCancel"
                width: parent.width
                radius: 4
                framed: true
                caption: L10n.tr.format("kioskButtonsCancelOrder").toUpperCase()
                onTapped: screen.controller.cancelOrder()
            }
        }
    }

    // Payment or ordering failed: the session ends by itself five seconds later.
    Column {
        objectName: "kioskCheckoutFailure"
        anchors.centerIn: parent
        width: Math.min(800 * screen.unit, screen.width - 120 * screen.unit)
        spacing: 30 * screen.unit
        visible: screen.view === KioskCheckoutController.Failure || screen.view === KioskCheckoutController.PaymentFailure
        KioskMessage {
            visible: screen.view === KioskCheckoutController.Failure
            text: L10n.tr.format("kioskMessagesYourOrderIs")
        }
        KioskOrderNumber { visible: screen.view === KioskCheckoutController.Failure }
        KioskMessage {
            text: L10n.tr.format(screen.view === KioskCheckoutController.Failure ? "kioskMessagesPrintingError"
                                                                                 : "kioskMessagesPaymentError").toUpperCase()
            font.pixelSize: 36 * screen.textUnit
        }
        KioskError {
            objectName: "kioskCheckoutFailureMessage"
            text: L10n.tr.format("kioskCheckoutErrorMessage", {message: screen.controller.failureMessage})
        }
    }

    // Voice ordering, when the menu offered it.
    Rectangle {
        anchors { right: parent.right; bottom: parent.bottom; margins: 30 * screen.unit }
        visible: screen.controller.voiceShown && screen.view === KioskCheckoutController.Checkout
        width: 100 * screen.unit; height: width; radius: width / 2
        color: KioskLook.primaryColor
        KitIcon { anchors.centerIn: parent; size: 56 * screen.unit; name: "mic"; color: KioskLook.primaryTextColor }
        MouseArea { anchors.fill: parent; onClicked: screen.controller.listen() }
    }
}
