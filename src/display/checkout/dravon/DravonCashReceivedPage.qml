pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The Yorv cash-received page: the kit's cash pad (the field and due line
// beside the keys and "Pay") filling the page.
Item {
    id: page

    required property DravonCashReceivedController controller

    objectName: "dravonCashReceivedPage"

    DravonAmountDialogView {
        dialog: page.controller.pad
    }
}
