import QtQuick
import Velmar.UiKit

// The count of a table's unread notifications, at the table's top-left
// corner; a tap asks for the table's notifications. Nothing without any.
Rectangle {
    id: badge

    required property int count

    signal tapped()

    visible: badge.count > 0
    x: -width / 2
    y: -height / 2
    width: 32
    height: 32
    radius: 16
    z: 2
    color: KitTheme.screenColors.info

    Text {
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: badge.count
        color: "white"
        font.pixelSize: 14
        font.bold: true
    }
    // Its own taps only: the table under it stays untouched.
    MouseArea {
        anchors.fill: parent
        onClicked: badge.tapped()
    }
}
