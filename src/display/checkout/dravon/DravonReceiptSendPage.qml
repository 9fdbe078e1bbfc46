pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The Yorv e-mail or text receipt form filling its page.
Item {
    id: page

    required property DravonReceiptSendPageController controller

    objectName: "dravonReceiptSendPage"

    DravonReceiptSendView {
        dialog: page.controller.form
    }
}
