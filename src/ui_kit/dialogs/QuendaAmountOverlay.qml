import QtQuick
import Velmar.UiKit

// The view of a QuendaAmountDialog raised through the dialog host: the
// Quenda calculator in its "OK" form over a scrim; a tap beside it closes
// the dialog with nothing.
Rectangle {
    id: overlay

    required property QuendaAmountDialog dialog

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: overlay.dialog.open
    z: 1000

    MouseArea {
        anchors.fill: parent
        onClicked: overlay.dialog.tapOutside()
    }
    MouseArea {
        anchors.fill: calculator
    }
    QuendaCheckoutCalculatorWidget {
        id: calculator
        objectName: "quendaAmountCalculator"
        anchors.centerIn: parent
        // The title stands in one line above the keys.
        width: 440
        okMode: true
        currencyPrefix: true
        title: overlay.dialog.title
        hint: overlay.dialog.hint
        confirmAction: amount => overlay.dialog.enter(amount)
    }
}
