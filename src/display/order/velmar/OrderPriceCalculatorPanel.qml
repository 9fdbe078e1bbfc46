import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// A price on the Velmar calculator, from the dialog's starting text.
Rectangle {
    id: frame

    required property OrderPriceCalculatorDialog dialog

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "orderPriceCalculatorPanel"
        anchors.centerIn: parent
        width: calculator.width + 32
        height: calculator.implicitHeight + 32
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        VelmarCalculator {
            id: calculator
            objectName: "orderPriceCalculator"
            anchors.centerIn: parent
            title: frame.dialog.title
            confirmAction: (text) => frame.dialog.enter(text)
            Component.onCompleted: calculator.effectiveController.text = frame.dialog.start
        }
    }
}
