pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The check header's options pop-up: "Tax Exempt". A tap beside it closes it.
Item {
    id: frame

    required property VantorCheckoutDialog dialog

    visible: frame.dialog.open

    TapHandler { onTapped: frame.dialog.close() }

    Rectangle {
        objectName: "vantorCheckoutMenu"
        readonly property real checkWidth: frame.dialog.controller && frame.dialog.controller.mobile
                                           ? frame.width : frame.width / 3
        x: Math.max(8, checkWidth - width - 50)
        y: 50
        width: 200
        height: 48
        radius: 6
        color: KitTheme.screenColors.darkMenu
        Row {
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 10
            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                size: 20
                name: "cancel"
                color: KitTheme.screenColors.onDarkGround
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: L10n.tr.format("vantorCheckoutTaxExempt")
                font.pixelSize: 16
                color: KitTheme.screenColors.onDarkGround
            }
        }
        TapHandler {
            onTapped: {
                const checkout = frame.dialog.controller;
                frame.dialog.close();
                if (checkout)
                    checkout.taxExempt();
            }
        }
    }
}
