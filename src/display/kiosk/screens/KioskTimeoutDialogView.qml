import QtQuick
import QtQuick.Layouts
import Velmar.UiKit
import Velmar.Display.Kiosk

// "Still with us?" with the seconds it still waits: Yes keeps the session,
// No ends it; a tap beside the box keeps it too.
Rectangle {
    id: frame

    required property KioskTimeoutDialog dialog
    readonly property real unit: frame.width / (frame.width > frame.height ? 1920 : 1080)

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea { anchors.fill: parent; onClicked: frame.dialog.yes() }

    Rectangle {
        objectName: "kioskTimeoutDialog"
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
                text: L10n.tr.format("kioskMessagesSessionTimeout").toUpperCase()
                color: KioskLook.headlineMedium.color
                font.family: KioskLook.headlineMedium.family
                font.weight: KioskLook.headlineMedium.weight
                font.pixelSize: KioskLook.headlineMedium.size * frame.unit
            }
            Text {
                objectName: "kioskTimeoutSeconds"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: frame.dialog.secondsLeft
                color: KioskLook.headlineMedium.color
                font.family: KioskLook.headlineMedium.family
                font.weight: KioskLook.headlineMedium.weight
                font.pixelSize: KioskLook.headlineMedium.size * 1.6 * frame.unit
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 30 * frame.unit
                OrderButton {
                    objectName: "kioskTimeoutNo"
                    backgroundColor: "transparent"
                    bordered: true
                    captionColor: KioskLook.textColor
                    caption: L10n.tr.format("kioskButtonsNo").toUpperCase()
                    onTapped: frame.dialog.no()
                }
                OrderButton {
                    objectName: "kioskTimeoutYes"
                    caption: L10n.tr.format("kioskButtonsYes").toUpperCase()
                    onTapped: frame.dialog.yes()
                }
            }
        }
    }
}
