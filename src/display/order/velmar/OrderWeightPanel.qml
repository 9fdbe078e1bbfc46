import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The weight of a weighed item on the Velmar calculator, from "1.0", or the
// quantity typed for a line, from its quantity.
Rectangle {
    id: frame

    required property OrderWeightDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "orderWeightPanel"
        anchors.centerIn: parent
        width: calculator.width + 32
        height: calculator.implicitHeight + 32
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        VelmarCalculator {
            id: calculator
            objectName: "orderWeightCalculator"
            anchors.centerIn: parent
            title: frame.dialog.title
            // A weight is keyed in as on a cash register, in three
            // decimals (C, then 3, 5, 0 weighs 0.350); a quantity is typed
            // as it reads.
            fixedDecimals: frame.dialog.weight
            isWeight: frame.dialog.weight
            confirmAction: (text) => frame.dialog.enter(text)
            Component.onCompleted: calculator.effectiveController.text = frame.dialog.startText
        }
    }
}
