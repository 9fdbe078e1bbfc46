pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The thank-you page after a cash payment; its close decides where to go.
Rectangle {
    id: screen

    required property VantorPaymentDoneController controller

    color: KitTheme.screenColors.darkGround

    KitIcon {
        objectName: "vantorDoneClose"
        anchors { right: parent.right; top: parent.top; margins: 20 }
        size: 35
        name: "close"
        color: KitTheme.screenColors.onDarkGround
        TapHandler { onTapped: screen.controller.close() }
    }

    Column {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20
                  topMargin: 75 + screen.height / 10 }
        spacing: 0
        Text {
            objectName: "vantorDoneWorkplace"
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: screen.controller.workplace
            font.pixelSize: 30
            font.weight: Font.DemiBold
            color: KitTheme.screenColors.onDarkGround
        }
        Item { width: 1; height: screen.height / 5 }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: L10n.tr.format("vantorCheckoutThankYou")
            font.pixelSize: 30
            font.weight: Font.DemiBold
            color: KitTheme.screenColors.onDarkGround
        }
        Text {
            objectName: "vantorDonePaid"
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: screen.controller.paid
            font.pixelSize: 28
            font.weight: Font.DemiBold
            color: KitTheme.screenColors.onDarkGround
        }
        Text {
            objectName: "vantorDoneChange"
            visible: screen.controller.changeShown
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: L10n.tr.format("vantorCheckoutChange") + " " + screen.controller.change
            font.pixelSize: 22
            color: KitTheme.screenColors.onDarkGround
        }
        Item { width: 1; height: 12 }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 80
            height: 80
            radius: 40
            color: "transparent"
            border.width: 4
            border.color: KitTheme.screenColors.positive
            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: "✓"
                font.pixelSize: 44
                color: KitTheme.screenColors.positive
            }
        }
        Item { width: 1; height: 16 }
        Text {
            objectName: "vantorDoneRest"
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: screen.controller.remainingShown
                  ? L10n.tr.format("vantorCheckoutRemaining") + " " + screen.controller.remaining
                  : L10n.tr.format("vantorCheckoutComeAgain")
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: KitTheme.screenColors.warning
        }
    }
}
