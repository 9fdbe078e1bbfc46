pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The payment calculator: the change line, the amount field, the quick-cash
// chips, the keypad and the payment buttons. A landscape window at least
// 520 high gets the wide layout with the keypad always shown; any other the
// compact one, whose keypad opens for a cash or a card amount.
Rectangle {
    id: calculator

    required property VelmarCheckoutController controller
    required property bool portrait
    required property real windowWidth
    required property real windowHeight
    readonly property bool wide: calculator.controller.wideCalculator(calculator.portrait, calculator.windowHeight)
    readonly property int keySize: calculator.controller.keyTextSize(calculator.windowWidth)
    readonly property bool keypadShown: calculator.wide || calculator.controller.keypadOpen
    readonly property bool chipsShown: {
        calculator.controller.keypadOpen;
        calculator.controller.cardMode;
        calculator.controller.payEnabled;
        return calculator.controller.quickCashShown(calculator.wide, calculator.windowHeight);
    }

    radius: 10
    color: KitTheme.colors.surface

    // The keys of the keypad as the controller numbers them.
    readonly property int keyDelete: 0
    readonly property int keyClear: 1
    readonly property int keyDigit: 2
    readonly property int keyDecimal: 3

    Column {
        id: top
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 10 }
        spacing: 8
        visible: calculator.keypadShown

        Text {
            objectName: "velmarChange"
            width: parent.width
            textFormat: Text.PlainText
            text: calculator.controller.changeText
            // Hidden, it keeps its place so the field does not move.
            opacity: calculator.controller.changeText.length > 0 ? 1 : 0
            font.pixelSize: VelmarCheckoutStyle.body
            color: KitTheme.colors.onSurface
        }
        Row {
            width: parent.width
            spacing: 8
            VelmarIconButton {
                objectName: "velmarPrintCompact"
                visible: !calculator.wide
                width: 44
                height: 44
                iconCodePoint: 0xE914
                tapAction: () => calculator.controller.pay(4)
            }
            Rectangle {
                objectName: "velmarAmountField"
                width: parent.width - (calculator.wide ? 0 : 52)
                height: 44
                radius: 16
                border.width: 1
                border.color: VelmarCheckoutStyle.edge
                color: "transparent"
                Text {
                    objectName: "velmarAmount"
                    anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: calculator.controller.amountText
                    font.pixelSize: 20
                    color: calculator.controller.amountMuted ? VelmarCheckoutStyle.muted : KitTheme.colors.onSurface
                }
                VelmarIconButton {
                    objectName: "velmarAmountBackspace"
                    visible: !calculator.wide
                    anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                    width: 40
                    height: 40
                    iconCodePoint: 0xE90F
                    tapAction: () => calculator.controller.key(calculator.keyDelete)
                }
            }
        }
        ListView {
            objectName: "velmarQuickCash"
            width: parent.width
            height: calculator.chipsShown ? 25 : 0
            visible: calculator.chipsShown
            orientation: ListView.Horizontal
            spacing: 8
            model: calculator.controller.quickCash
            delegate: Rectangle {
                id: chip
                required property double amount
                required property string text
                required property int index
                objectName: "velmarQuickCash" + chip.index
                width: chipText.implicitWidth + 16
                height: 25
                radius: 12
                border.width: 1
                border.color: VelmarCheckoutStyle.cash
                color: "transparent"
                Text {
                    id: chipText
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: chip.text
                    font.pixelSize: 14
                    color: KitTheme.colors.onSurface
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: calculator.controller.enterQuickCash(chip.amount)
                }
            }
        }
    }

    // The keypad, with the wide layout's side column.
    Item {
        id: keypad
        visible: calculator.keypadShown
        anchors { left: parent.left; right: parent.right; top: top.bottom; bottom: buttons.top; margins: 10 }

        Grid {
            id: keys
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom
                      right: calculator.wide ? side.left : parent.right; rightMargin: calculator.wide ? 4 : 0 }
            columns: 3
            spacing: 4
            Repeater {
                model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "C", "0", ".00"]
                delegate: Rectangle {
                    id: key
                    required property string modelData
                    required property int index
                    objectName: "velmarKey" + key.modelData
                    width: (keys.width - 8) / 3
                    height: (keys.height - 12) / 4
                    radius: 8
                    border.width: 2
                    border.color: VelmarCheckoutStyle.edge
                    color: "transparent"
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: key.modelData
                        font.pixelSize: calculator.keySize
                        color: KitTheme.colors.onSurface
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            if (key.modelData === "C")
                                calculator.controller.key(calculator.keyClear)
                            else if (key.modelData === ".00")
                                calculator.controller.key(calculator.keyDecimal)
                            else
                                calculator.controller.key(calculator.keyDigit, Number(key.modelData))
                        }
                    }
                }
            }
        }
        Column {
            id: side
            visible: calculator.wide
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
            width: calculator.wide ? calculator.windowWidth / 6 : 0
            spacing: 4
            VelmarCheckoutTextButton {
                objectName: "velmarSideBackspace"
                width: parent.width
                height: (keys.height - 12) / 4
                tapAction: () => calculator.controller.key(calculator.keyDelete)
                VelmarIcon {
                    anchors.centerIn: parent
                    codePoint: 0xE90F
                    size: 28
                    color: KitTheme.colors.onSurface
                }
            }
            VelmarCheckoutTextButton {
                objectName: "velmarSideSplit"
                width: parent.width
                height: (keys.height - 12) / 4
                label: L10n.tr.format("orderOrderScreenActionsSplitTitle")
                tapAction: () => calculator.controller.openSplit()
            }
            VelmarCheckoutTextButton {
                objectName: "velmarSideReceipt"
                width: parent.width
                height: (keys.height - 12) / 4
                label: L10n.tr.format("orderOrderCheckoutScreenReceipt")
                tapAction: () => calculator.controller.pay(4)
            }
        }
    }

    // The payment buttons of each layout.
    Column {
        id: buttons
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 10 }
        spacing: 6

        // Wide: Close alone, or Cash, By card and Other payments.
        Row {
            visible: calculator.wide
            width: parent.width
            spacing: 4
            VelmarCheckoutTextButton {
                objectName: "velmarWideClose"
                visible: calculator.controller.closeOnly
                width: parent.width
                height: 70
                label: L10n.tr.format("velmarCheckoutClose")
                backgroundColor: VelmarCheckoutStyle.cash
                foregroundColor: VelmarCheckoutStyle.onAction
                tapAction: () => calculator.controller.pay(3)
            }
            VelmarCheckoutTextButton {
                objectName: "velmarWideCash"
                visible: !calculator.controller.closeOnly
                width: (parent.width - calculator.windowWidth / 6 - 8) / 2
                height: 70
                label: L10n.tr.format("orderOrderCheckoutScreenPaymentTypeCash")
                subtitle: calculator.controller.cashSubtitle
                backgroundColor: VelmarCheckoutStyle.cash
                foregroundColor: VelmarCheckoutStyle.onAction
                disabled: !calculator.controller.payEnabled
                tapAction: () => calculator.controller.pay(0)
            }
            VelmarCheckoutTextButton {
                objectName: "velmarWideCard"
                visible: !calculator.controller.closeOnly
                width: (parent.width - calculator.windowWidth / 6 - 8) / 2
                height: 70
                label: L10n.tr.format("orderOrderCheckoutScreenPaymentTypeByCard")
                subtitle: calculator.controller.cardSubtitle
                backgroundColor: VelmarCheckoutStyle.card
                foregroundColor: VelmarCheckoutStyle.onAction
                disabled: !calculator.controller.payEnabled
                tapAction: () => calculator.controller.pay(1)
            }
            VelmarCheckoutTextButton {
                objectName: "velmarWideOther"
                visible: !calculator.controller.closeOnly
                width: calculator.windowWidth / 6
                height: 70
                label: L10n.tr.format("orderOrderCheckoutScreenOtherPayment")
                disabled: !calculator.controller.otherEnabled
                tapAction: () => calculator.controller.pay(2)
            }
        }

        // Compact, keypad closed.
        Row {
            visible: !calculator.wide && !calculator.controller.keypadOpen
            width: parent.width
            spacing: 6
            VelmarCheckoutTextButton {
                objectName: "velmarCompactClose"
                visible: calculator.controller.closeOnly
                width: parent.width
                label: L10n.tr.format("velmarCheckoutClose")
                backgroundColor: VelmarCheckoutStyle.cash
                foregroundColor: VelmarCheckoutStyle.onAction
                tapAction: () => calculator.controller.pay(3)
            }
            VelmarCheckoutTextButton {
                objectName: "velmarCompactCash"
                visible: !calculator.controller.closeOnly
                width: (parent.width - 6) / 2
                label: L10n.tr.format("orderOrderCheckoutScreenPaymentTypeCash")
                subtitle: calculator.controller.cashSubtitle
                backgroundColor: VelmarCheckoutStyle.cash
                foregroundColor: VelmarCheckoutStyle.onAction
                disabled: !calculator.controller.payEnabled
                tapAction: () => calculator.controller.openKeypad(false)
            }
            VelmarCheckoutTextButton {
                objectName: "velmarCompactCard"
                visible: !calculator.controller.closeOnly
                width: (parent.width - 6) / 2
                label: L10n.tr.format("orderOrderCheckoutScreenPaymentTypeByCard")
                subtitle: calculator.controller.cardSubtitle
                backgroundColor: VelmarCheckoutStyle.card
                foregroundColor: VelmarCheckoutStyle.onAction
                disabled: !calculator.controller.payEnabled
                tapAction: () => calculator.controller.pay(1)
                longPressAction: () => calculator.controller.openKeypad(true)
            }
        }
        Row {
            visible: !calculator.wide && !calculator.controller.keypadOpen
            width: parent.width
            spacing: 6
            VelmarCheckoutTextButton {
                objectName: "velmarCompactPrint"
                width: (parent.width - 12) / 3
                borderColor: VelmarCheckoutStyle.card
                VelmarIcon {
                    anchors.centerIn: parent
                    codePoint: 0xE914
                    size: 24
                    color: VelmarCheckoutStyle.card
                }
                foregroundColor: VelmarCheckoutStyle.card
                tapAction: () => calculator.controller.pay(4)
            }
            VelmarCheckoutTextButton {
                objectName: "velmarCompactSplit"
                width: (parent.width - 12) / 3
                label: L10n.tr.format("orderOrderScreenActionsSplitTitle")
                disabled: calculator.controller.closeOnly
                tapAction: () => calculator.controller.openSplit()
            }
            VelmarCheckoutTextButton {
                objectName: "velmarCompactOther"
                width: (parent.width - 12) / 3
                label: L10n.tr.format("orderOrderCheckoutScreenOtherPayment")
                foregroundColor: VelmarCheckoutStyle.card
                disabled: !calculator.controller.otherEnabled
                tapAction: () => calculator.controller.pay(2)
            }
        }

        // Compact, keypad open: Cancel and the mode's payment.
        Row {
            visible: !calculator.wide && calculator.controller.keypadOpen
            width: parent.width
            spacing: 10
            VelmarCheckoutTextButton {
                objectName: "velmarKeypadCancel"
                width: (parent.width - 10) / 2
                label: L10n.tr.format("orderOrderCheckoutScreenButtonsCancel")
                borderColor: VelmarCheckoutStyle.card
                tapAction: () => calculator.controller.closeKeypad()
            }
            VelmarCheckoutTextButton {
                objectName: "velmarKeypadConfirm"
                width: (parent.width - 10) / 2
                label: calculator.controller.cardMode ? L10n.tr.format("orderOrderCheckoutScreenPaymentTypeByCard")
                                                      : L10n.tr.format("orderOrderCheckoutScreenPaymentTypeCash")
                backgroundColor: calculator.controller.cardMode ? VelmarCheckoutStyle.card : VelmarCheckoutStyle.cash
                foregroundColor: VelmarCheckoutStyle.onAction
                tapAction: () => calculator.controller.pay(calculator.controller.cardMode ? 1 : 0)
            }
        }
    }
}
