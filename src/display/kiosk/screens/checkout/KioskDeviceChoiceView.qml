pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Velmar.UiKit
import Velmar.Display.Kiosk

// The card devices to pay on, one button each; nothing beside them closes
// the choice.
Item {
    id: frame

    required property KioskDeviceChoiceDialog dialog
    readonly property bool portrait: frame.width <= frame.height
    readonly property real wUnit: frame.width / (frame.portrait ? 1080 : 1920)
    readonly property real hUnit: frame.height / (frame.portrait ? 1920 : 1080)

    anchors.fill: parent
    visible: frame.dialog.open

    Rectangle { anchors.fill: parent; color: KitTheme.screenColors.scrim }
    MouseArea { anchors.fill: parent }

    Rectangle {
        objectName: "kioskDeviceChoice"
        anchors.centerIn: parent
        width: Math.min(frame.width - 80 * frame.wUnit, 900 * frame.wUnit)
        height: content.implicitHeight + 60 * frame.hUnit
        radius: 10
        color: KioskLook.backgroundColor

        ColumnLayout {
            id: content
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 30 * frame.wUnit }
            spacing: 20 * frame.hUnit
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: L10n.tr.format("kioskCheckoutChooseDevice").toUpperCase()
                color: KioskLook.headlineMedium.color
                font.family: KioskLook.headlineMedium.family
                font.weight: KioskLook.headlineMedium.weight
                font.pixelSize: Math.max(1, KioskLook.headlineMedium.size * frame.wUnit)
            }
            Repeater {
                model: frame.dialog.labels
                OrderButton {
                    id: choice
                    required property int index
                    required property string modelData
                    objectName: "kioskDeviceChoice" + choice.index
                    Layout.fillWidth: true
                    Layout.preferredHeight: 100 * frame.hUnit
                    caption: choice.modelData
                    onTapped: frame.dialog.choose(choice.index)
                }
            }
        }
    }
}
