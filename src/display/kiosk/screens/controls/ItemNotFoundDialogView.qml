import QtQuick
import QtQuick.Layouts
import Velmar.UiKit
import Velmar.Display.Kiosk

// "There is no items" over the kiosk page, with its "OK".
Item {
    id: frame

    required property ItemNotFoundDialog dialog
    readonly property bool portrait: frame.width <= frame.height
    readonly property real wUnit: frame.width / (frame.portrait ? 1080 : 1920)
    readonly property real hUnit: frame.height / (frame.portrait ? 1920 : 1080)

    anchors.fill: parent
    visible: frame.dialog.open

    MouseArea { anchors.fill: parent }

    Rectangle {
        objectName: "kioskNotFound"
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 20 }
        height: content.implicitHeight + 40
        radius: 10
        color: KioskLook.backgroundColor

        ColumnLayout {
            id: content
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 20 }
            spacing: 20
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: L10n.tr.format("orderOrderScreenOrderGoodsNoItems").toUpperCase()
                color: KioskLook.headlineMedium.color
                font.family: KioskLook.headlineMedium.family
                font.weight: KioskLook.headlineMedium.weight
                font.pixelSize: Math.max(1, KioskLook.headlineMedium.size * frame.wUnit)
            }
            Rectangle {
                objectName: "kioskNotFoundOk"
                Layout.fillWidth: true
                Layout.preferredHeight: 80 * frame.hUnit
                radius: 10
                color: KioskLook.primaryColor
                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: L10n.tr.format("kioskNotFoundOk")
                    color: KioskLook.primaryTextColor
                    font.family: KioskLook.headlineSmall.family
                    font.pixelSize: Math.max(1, KioskLook.headlineSmall.size * frame.wUnit)
                }
                MouseArea { anchors.fill: parent; onClicked: frame.dialog.ok() }
            }
        }
    }
}
