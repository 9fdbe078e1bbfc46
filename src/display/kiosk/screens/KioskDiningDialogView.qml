pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmar.UiKit
import Velmar.Display.Kiosk

// Dine in or take out, as the kiosk offers them; a tap beside the box
// closes it without a choice.
Rectangle {
    id: frame

    required property KioskDiningDialog dialog
    readonly property real unit: frame.width / (frame.width > frame.height ? 1920 : 1080)

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea { anchors.fill: parent; onClicked: frame.dialog.leave() }

    Rectangle {
        objectName: "kioskDiningDialog"
        anchors.centerIn: parent
        width: Math.min(parent.width - 40 * frame.unit, 900 * frame.unit)
        height: content.implicitHeight + 80 * frame.unit
        radius: 10
        color: KioskLook.backgroundColor
        MouseArea { anchors.fill: parent }

        ColumnLayout {
            id: content
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 40 * frame.unit }
            spacing: 40 * frame.unit
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: L10n.tr.format("kioskMessagesChooseDining").toUpperCase()
                color: KioskLook.headlineLarge.color
                font.family: KioskLook.headlineLarge.family
                font.weight: KioskLook.headlineLarge.weight
                font.pixelSize: KioskLook.headlineLarge.size * frame.unit
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 30 * frame.unit
                Repeater {
                    model: [
                        { dineIn: true, shown: frame.dialog.dineIn, key: "kioskMessagesDinein", icon: "restaurant" },
                        { dineIn: false, shown: frame.dialog.takeOut, key: "kioskMessagesTogo", icon: "takeout_dining" }
                    ]
                    delegate: Rectangle {
                        id: tile
                        required property var modelData
                        objectName: tile.modelData.dineIn ? "kioskDineIn" : "kioskTakeOut"
                        visible: tile.modelData.shown
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.preferredHeight: 320 * frame.unit
                        radius: 10
                        color: "transparent"
                        border.width: 2
                        border.color: KioskLook.borderColor
                        Column {
                            anchors.centerIn: parent
                            spacing: 20 * frame.unit
                            KitIcon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: tile.modelData.icon
                                size: 140 * frame.unit
                                color: KioskLook.primaryColor
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                textFormat: Text.PlainText
                                text: L10n.tr.format(tile.modelData.key)
                                color: KioskLook.headlineMedium.color
                                font.family: KioskLook.headlineMedium.family
                                font.weight: KioskLook.headlineMedium.weight
                                font.pixelSize: KioskLook.headlineMedium.size * frame.unit
                            }
                        }
                        MouseArea { anchors.fill: parent; onClicked: frame.dialog.choose(tile.modelData.dineIn) }
                    }
                }
            }
        }
    }
}
