import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// One card per split check: its number and total, what is paid and what is
// due; the active check highlighted, a paid one faded under a check mark.
Rectangle {
    id: panel

    required property OrderCheckoutScreenController controller

    color: "#f4f5f7"

    ListView {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        clip: true
        model: panel.controller.seatChecks
        delegate: Rectangle {
            id: card

            required property var modelData
            required property int index

            objectName: "seatCheck" + index
            property bool active: modelData.active
            property bool done: modelData.done
            width: ListView.view.width
            height: 112
            radius: 8
            color: "#ffffff"
            border.width: active ? 2 : 1
            border.color: active ? "#1e63e9" : "#d9dce1"

            Column {
                anchors { fill: parent; margins: 12 }
                spacing: 8
                opacity: card.done ? 0.4 : 1
                Repeater {
                    model: [[card.modelData.label, card.modelData.total],
                            [L10n.tr.format("checkoutScreensPaid"), card.modelData.paid],
                            [L10n.tr.format("checkoutScreensAmountDue"), card.modelData.due]]
                    delegate: Item {
                        required property var modelData
                        width: parent.width
                        height: 24
                        Text {
                            anchors.left: parent.left
                            textFormat: Text.PlainText
                            text: parent.modelData[0]
                            font.pixelSize: 15
                        }
                        Text {
                            anchors.right: parent.right
                            textFormat: Text.PlainText
                            text: parent.modelData[1]
                            font.pixelSize: 15
                        }
                    }
                }
            }
            VelmarIcon {
                anchors.centerIn: parent
                visible: card.done
                codePoint: 0xE911
                size: 64
            }
            MouseArea {
                anchors.fill: parent
                property var pick: function() { panel.controller.selectCheck(card.index) }
                onClicked: pick.call()
            }
        }
    }
}
