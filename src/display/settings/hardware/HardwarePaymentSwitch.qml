pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Settings

// One switch of the payment-device panel: ECR mode, the sales receipt or
// the void and refund receipt, by its control's name.
Item {
    id: toggleBox
    required property HardwarePaymentPanel dialog
    required property string name
    height: 48
    Text {
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        text: toggleBox.name === "ecrSwitch" ? L10n.tr.format("hardwarePaymentsEcrMode")
            : toggleBox.name === "receiptSwitch" ? L10n.tr.format("hardwarePaymentsSalesReceipt")
            : L10n.tr.format("hardwarePaymentsVoidRefundReceipt")
        color: KitTheme.colors.onSurface
    }
    Switch {
        objectName: "switch_" + toggleBox.name
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        checked: toggleBox.name === "ecrSwitch" ? toggleBox.dialog.ecrMode
               : toggleBox.name === "receiptSwitch" ? toggleBox.dialog.salesReceipt
               : toggleBox.dialog.voidRefundReceipt
        onToggled: {
            if (toggleBox.name === "ecrSwitch") toggleBox.dialog.setEcrMode(checked);
            else if (toggleBox.name === "receiptSwitch") toggleBox.dialog.setSalesReceipt(checked);
            else toggleBox.dialog.setVoidRefundReceipt(checked);
        }
    }
}
