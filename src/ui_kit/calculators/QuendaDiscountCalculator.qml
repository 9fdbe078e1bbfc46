import QtQuick
import Velmar.UiKit

// The Quenda discount dialog's content. It closes its dialog (closeAction)
// before reporting exactly one of percentAction(value) or amountAction(value);
// a percent above 100 shakes it and keeps it open.
Column {
    id: calculator

    property var percentAction: null
    property var amountAction: null
    property var closeAction: null
    readonly property alias logic: rules
    readonly property alias shaker: shaker

    spacing: 16

    QuendaDiscountCalculatorState {
        id: rules
        objectName: "discountState"
        onShakeRequested: shaker.shakeWidget()
        onCloseRequested: KitFields.call(calculator.closeAction)
        onPercentChosen: value => KitFields.call(calculator.percentAction, value)
        onAmountChosen: value => KitFields.call(calculator.amountAction, value)
    }
    Text {
        objectName: "discountTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        textFormat: Text.PlainText
        text: L10n.tr.format("calculatorsDiscountTitle")
        font.pixelSize: 36
        font.weight: Font.Light
        color: KitTheme.screenColors.onDarkGround
    }
    ShakeWidget {
        id: shaker
        objectName: "discountShake"
        width: 350
        height: frame.height

        Rectangle {
            id: frame
            width: 350
            height: inner.height + 32
            radius: 32
            color: "transparent"
            border.color: KitTheme.screenColors.keypadEdge

            Column {
                id: inner
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 12

                QuendaCalculatorDisplay {
                    objectName: "discountDisplay"
                    width: parent.width
                    controller: rules.controller
                    backspaceAction: () => rules.pressBackspace()
                }
                QuendaCalculatorPad {
                    width: parent.width
                    labels: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "", "0"]
                    keyAction: label => rules.pressDigit(Number(label))
                }
                Row {
                    spacing: 12
                    QuendaCalculatorKey {
                        objectName: "discountPercent"
                        width: (inner.width - 12) / 2
                        height: 56
                        color: KitTheme.screenColors.confirm
            textColor: KitTheme.screenColors.onAction
                        text: "%"
                        tapAction: () => rules.pressPercent()
                    }
                    QuendaCalculatorKey {
                        objectName: "discountAmount"
                        width: (inner.width - 12) / 2
                        height: 56
                        color: KitTheme.screenColors.confirm
            textColor: KitTheme.screenColors.onAction
                        text: VelmarCalculators.currencySymbol()
                        tapAction: () => rules.pressAmount()
                    }
                }
            }
        }
    }
}
