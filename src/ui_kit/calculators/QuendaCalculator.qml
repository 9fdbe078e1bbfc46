import QtQuick
import QtQuick.Window
import Velmar.UiKit

// The Quenda calculator on the caller's field: a title over a framed entry
// line and digit pad. doneAction runs on "OK" with a positive amount (with
// any digits on a PIN pad), before the field is emptied.
Column {
    id: calculator

    property VelmarTextController controller: null
    property var doneAction: null
    property string title
    property string hint
    property bool obscure: false
    property bool money: false
    // A PIN: "OK" takes any digits typed, zeros too.
    property bool pin: false
    // Items shown between the field and the keys (a dialog's one-touch sums),
    // declared by the owner, so that they reach the owner's ids; an item that
    // is not visible takes no room.
    property alias extraContent: extraSlot.data
    // The screen height the compact layout is judged by.
    property real screenHeight: Screen.height
    readonly property bool smallScreen: VelmarCalculators.compactScreen(screenHeight)
    readonly property alias logic: digits

    width: 380
    spacing: 16
    // A keyboard or a wedge reader types on the pad as its keys do.
    Keys.onPressed: event => { event.accepted = digits.typed(event.key, event.text) }

    QuendaDigitsState {
        id: digits
        objectName: "quendaDigitsState"
        controller: calculator.controller
        fixedDecimals: calculator.money
        pin: calculator.pin
        onOkPressed: KitFields.call(calculator.doneAction)
    }
    Text {
        objectName: "quendaCalculatorTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        text: calculator.title
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: 36
        font.weight: Font.Light
        color: KitTheme.screenColors.onDarkGround
    }
    Rectangle {
        width: parent.width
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

            QuendaInputForm {
                objectName: "quendaInputForm"
                width: parent.width
                controller: digits.controller
                hint: calculator.hint
                obscure: calculator.obscure
                smallScreen: calculator.smallScreen
                fixedDecimals: calculator.money
                backspaceAction: () => digits.pressBackspace()
                longBackspaceAction: () => digits.longPressBackspace()
            }
            Item {
                id: extraSlot
                objectName: "quendaCalculatorExtra"
                width: parent.width
                height: extraSlot.childrenRect.height
                visible: extraSlot.visibleChildren.length > 0
            }
            Grid {
                objectName: "quendaDigits"
                width: parent.width
                columns: 3
                rowSpacing: 8
                columnSpacing: 8
                Repeater {
                    model: digits.labels
                    QuendaSingleButton {
                        id: digit
                        required property string modelData
                        readonly property Grid grid: parent as Grid
                        objectName: "quendaDigit_" + modelData
                        width: digit.grid ? (digit.grid.width - 2 * digit.grid.columnSpacing) / 3 : 0
                        height: width / 1.2
                        text: modelData
                        tapAction: () => digits.pressKey(modelData)
                    }
                }
            }
        }
    }
}
