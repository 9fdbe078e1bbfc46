pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Kiosk

// Cancel the order being paid? Return closes the question; Submit asks the
// card device to stop, with progress under the buttons meanwhile.
Rectangle {
    id: frame

    required property KioskCancelPaymentDialog dialog
    readonly property real unit: frame.width / (frame.width <= frame.height ? 1080 : 1920)

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    component DialogButton: Rectangle {
        id: button
        property string caption
        property bool framed: false
        signal tapped()
        width: (parent.width - 30 * frame.unit) / 2
        height: 100 * frame.unit
        radius: 10
        color: button.framed ? "transparent" : KioskLook.primaryColor
        border.color: KioskLook.borderColor
        border.width: button.framed ? 2 : 0
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: button.caption.toUpperCase()
            font.family: KioskLook.fontFamily
            font.pixelSize: 32 * frame.unit
            font.weight: Font.DemiBold
            color: button.framed ? KioskLook.textColor : KioskLook.primaryTextColor
        }
        MouseArea { anchors.fill: parent; onClicked: button.tapped() }
    }

    MouseArea { anchors.fill: parent }

    Rectangle {
        objectName: "kioskCancelPayment"
        anchors.centerIn: parent
        width: Math.min(900 * frame.unit, frame.width - 40)
        height: 500 * frame.unit
        radius: 10
        color: KioskLook.backgroundColor

        Column {
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 40 * frame.unit }
            spacing: 50 * frame.unit
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: L10n.tr.format("kioskMessagesCancelOrder").toUpperCase()
                font.family: KioskLook.fontFamily
                font.pixelSize: 40 * frame.unit
                font.weight: Font.Bold
                color: KioskLook.textColor
            }
            Row {
                width: parent.width
                spacing: 30 * frame.unit
                DialogButton {
                    objectName: "kioskCancelPaymentReturn"
                    framed: true
                    caption: L10n.tr.format("kioskButtonsReturn")
                    onTapped: frame.dialog.close()
                }
                DialogButton {
                    objectName: "kioskCancelPaymentSubmit"
                    caption: L10n.tr.format("kioskCheckoutSubmit")
                    onTapped: frame.dialog.submit()
                }
            }
            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 80 * frame.unit
                height: 80 * frame.unit
                visible: frame.dialog.busy
                running: visible
            }
        }
    }
}
