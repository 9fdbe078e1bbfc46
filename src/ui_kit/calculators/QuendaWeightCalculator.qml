import QtQuick
import Velmar.UiKit

// The Quenda weight dialog's content: "OK" closes the dialog (closeAction)
// and then passes the weight text to confirmAction.
Column {
    id: calculator

    property var confirmAction: null
    property var closeAction: null
    readonly property alias logic: rules

    spacing: 16

    QuendaWeightCalculatorState {
        id: rules
        objectName: "weightState"
        onCloseRequested: KitFields.call(calculator.closeAction)
        onConfirmed: weight => KitFields.call(calculator.confirmAction, weight)
    }
    Text {
        objectName: "weightTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        textFormat: Text.PlainText
        text: L10n.tr.format("calculatorsWeightTitle")
        font.pixelSize: 36
        font.weight: Font.Light
        color: KitTheme.screenColors.onDarkGround
    }
    Rectangle {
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
                objectName: "weightDisplay"
                width: parent.width
                controller: rules.controller
                backspaceAction: () => rules.pressBackspace()
            }
            QuendaCalculatorPad {
                width: parent.width
                labels: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "", "0",
                         "OK"]
                keyAction: label => label === "OK" ? rules.pressOk()
                                                                                      : rules.pressDigit(Number(label))
            }
        }
    }
}
