import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// "Other payments": the payment types besides cash and card, one row each.
Rectangle {
    id: dialog

    required property OtherPaymentController controller
    signal closeRequested()

    implicitWidth: 400
    implicitHeight: 480
    radius: 12
    color: KitTheme.colors.surfaceBright

    VelmarAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: L10n.tr.format("checkoutScreensOtherPayments")
        automaticLeading: false
        VelmarIconButton {
            objectName: "otherPaymentsClose"
            iconCodePoint: 0xE912
            tapAction: function() { dialog.closeRequested() }
        }
    }
    ListView {
        objectName: "otherPaymentsList"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        clip: true
        // The list may outlive its controller by a moment while it closes.
        model: dialog.controller ? dialog.controller.names : []
        delegate: Column {
            required property string modelData
            required property int index
            width: ListView.view.width
            VelmarListTile {
                objectName: "otherPayment" + parent.index
                width: parent.width
                title: parent.modelData
                // A row leads on to its payment; a tick would read as chosen.
                trailing: VelmarIcon { objectName: "otherPaymentGo"; codePoint: 0xE929 }
                tapAction: function() { dialog.controller.pay(parent.index) }
            }
            Rectangle {
                width: parent.width
                height: 1
                color: KitTheme.screenColors.hairline
            }
        }
    }
}
