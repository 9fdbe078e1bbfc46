pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// A number dialog of the second edition's checkout over a dark barrier: the
// kit's Quenda calculator on the dialog's field and, for cash, up to four
// orange one-touch sums. A tap beside it closes it without an answer.
Rectangle {
    id: view

    required property QuendaNumberDialog dialog

    anchors.fill: parent
    color: Qt.rgba(0, 0, 0, 0.87)
    visible: view.dialog.open

    MouseArea {
        objectName: "quendaNumberBarrier"
        anchors.fill: parent
        onClicked: view.dialog.tapOutside()
    }

    // Taps on the keypad stay on it.
    MouseArea {
        anchors.fill: calculator
    }
    QuendaCalculator {
        id: calculator
        objectName: "quendaNumberCalculator"
        anchors.centerIn: parent
        width: Math.min(380, view.width - 32)
        screenHeight: view.height
        controller: view.dialog.field
        title: view.dialog.title
        hint: view.dialog.hint
        money: view.dialog.money
        doneAction: () => view.dialog.confirm()
        extraContent: Grid {
            objectName: "quendaQuickCashTips"
            visible: view.dialog.quickCash.length > 0
            columns: 2
            rowSpacing: 4
            columnSpacing: 8
            Repeater {
                model: view.dialog.quickCash
                delegate: Rectangle {
                    id: tip
                    required property string modelData
                    required property int index
                    objectName: "quendaOrangeButton"
                    width: (calculator.width - 32 - 8) / 2
                    height: 32
                    radius: 6
                    color: KitTheme.screenColors.attention
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: tip.modelData
                        color: KitTheme.screenColors.onAttention
                        font.pixelSize: 14
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: view.dialog.tapQuickCash(tip.index)
                    }
                }
            }
        }
    }
}
