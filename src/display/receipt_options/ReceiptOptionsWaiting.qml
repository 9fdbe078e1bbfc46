import QtQuick
import Velmar.UiKit
import Velmar.Display.ReceiptOptions

// While the customer chooses on the paired display.
Item {
    id: panel

    required property ReceiptOptionsController controller

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 640)
        spacing: 24

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: "\u27F3"
            color: KitTheme.screenColors.attention
            font.pixelSize: 96
        }
        Text {
            objectName: "waitingText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: L10n.tr.format("receiptOptionsWaitForCustomer")
            color: KitTheme.colors.onSurface
            font.pixelSize: 32
        }
        Row {
            id: actions
            width: parent.width
            spacing: 16

            VelmarFilledButton {
                objectName: "chooseYourselfButton"
                width: (actions.width - actions.spacing) / 2
                text: L10n.tr.format("receiptOptionsChooseYourself")
                tapAction: function() { panel.controller.chooseYourself() }
            }
            VelmarFilledButton {
                objectName: "waitingBackButton"
                width: (actions.width - actions.spacing) / 2
                text: L10n.tr.format("dialogButtonBack")
                tapAction: function() { panel.controller.noReceipt() }
            }
        }
    }
}
