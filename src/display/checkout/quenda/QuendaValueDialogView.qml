pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The discount or the service calculator over a dark barrier; a tap beside
// it closes it with nothing.
Rectangle {
    id: view

    required property QuendaValueDialog dialog

    anchors.fill: parent
    color: Qt.rgba(0, 0, 0, 0.87)
    visible: view.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: view.dialog.tapOutside()
    }
    // Both calculators are made up front, the one the dialog asks for
    // shown: a Loader cannot make a bound component of this file.
    Item {
        id: calculators
        anchors.centerIn: parent
        width: view.dialog.discount ? discountCalculator.width : serviceCalculator.width
        height: view.dialog.discount ? discountCalculator.height : serviceCalculator.height

        MouseArea {
            anchors.fill: parent
        }
        QuendaDiscountCalculator {
            id: discountCalculator
            objectName: "quendaDiscountCalculator"
            visible: view.dialog.discount
            percentAction: value => view.dialog.choose(value, true)
            amountAction: value => view.dialog.choose(value, false)
            closeAction: () => {}
        }
        QuendaCheckoutCalculatorWidget {
            id: serviceCalculator
            objectName: "quendaServiceCalculator"
            visible: !view.dialog.discount
            title: view.dialog.title
            percentAction: value => view.dialog.choose(value, true)
            amountAction: value => view.dialog.choose(value, false)
        }
    }
}
