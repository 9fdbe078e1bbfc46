import QtQuick
import QtQuick.Layouts
import Velmar.UiKit
import Velmar.Display.Kiosk

// "Cancel the order?": Return keeps the order, Submit ends the session.
Rectangle {
    id: frame

    required property KioskCancelOrderDialog dialog
    readonly property real unit: frame.width / (frame.width > frame.height ? 1920 : 1080)

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea { anchors.fill: parent; onClicked: frame.dialog.keep() }

    Rectangle {
        objectName: "kioskCancelOrderDialog"
        anchors.centerIn: parent
        width: Math.min(parent.width - 40 * frame.unit, 900 * frame.unit)
        height: content.implicitHeight + 80 * frame.unit
        radius: 10
        color: KioskLook.backgroundColor
        MouseArea { anchors.fill: parent }

        ColumnLayout {
            id: content
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 40 * frame.unit }
            spacing: 50 * frame.unit
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: L10n.tr.format("kioskMessagesCancelOrder").toUpperCase()
                color: KioskLook.headlineMedium.color
                font.family: KioskLook.headlineMedium.family
                font.weight: KioskLook.headlineMedium.weight
                font.pixelSize: KioskLook.headlineMedium.size * frame.unit
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 30 * frame.unit
                OrderButton {
                    objectName: "kioskCancelOrderReturn"
                    backgroundColor: "transparent"
                    bordered: true
                    captionColor: KioskLook.textColor
                    caption: L10n.tr.format("kioskButtonsReturn").toUpperCase()
                    onTapped: frame.dialog.keep()
                }
                OrderButton {
                    objectName: "kioskCancelOrderSubmit"
                    caption: L10n.tr.format("kioskButtonsCancelOrder").toUpperCase()
                    onTapped: frame.dialog.submit()
                }
            }
        }
    }
}
