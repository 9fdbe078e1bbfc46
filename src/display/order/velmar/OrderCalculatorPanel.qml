import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// A number on the Velmar calculator from its starting text, with the choice
// of percent or amount when the dialog asks for it. A tap beside it closes
// it with nothing handed on.
Rectangle {
    id: frame

    required property OrderCalculatorDialog dialog

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "orderCalculatorPanel"
        anchors.centerIn: parent
        width: calculator.width + 32
        height: calculator.implicitHeight + 32
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        VelmarCalculator {
            id: calculator
            objectName: "orderCalculator"
            anchors.centerIn: parent
            title: frame.dialog.title
            showDiscountType: frame.dialog.percentSwitch
            startWithPercent: frame.dialog.percentSwitch
            confirmAction: (text, percent) => frame.dialog.enter(text, percent === true)
            Component.onCompleted: calculator.effectiveController.text = frame.dialog.startText
        }
    }
}
