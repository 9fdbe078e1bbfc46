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
    MouseArea {
        anchors.fill: calculators
    }
    Loader {
        id: calculators
        anchors.centerIn: parent
        sourceComponent: view.dialog.discount ? discountCalculator : serviceCalculator
    }
    Component {
        id: discountCalculator
        QuendaDiscountCalculator {
            objectName: "quendaDiscountCalculator"
            percentAction: value => view.dialog.choose(value, true)
            amountAction: value => view.dialog.choose(value, false)
            closeAction: () => {}
        }
    }
    Component {
        id: serviceCalculator
        QuendaCheckoutCalculatorWidget {
            objectName: "quendaServiceCalculator"
            title: view.dialog.title
            percentAction: value => view.dialog.choose(value, true)
            amountAction: value => view.dialog.choose(value, false)
        }
    }
}
