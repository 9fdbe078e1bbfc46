import QtQuick
import Velmar.Display.Kiosk

// The kiosk's wide action button: 800 design units across, the label in
// capitals on the primary colour.
Rectangle {
    id: button

    property string label
    signal tapped()

    readonly property real wUnit: Window.width / (Window.width > Window.height ? 1920 : 1080)
    readonly property real gap: 25 * button.wUnit * KioskLook.fontScale

    width: 800 * button.wUnit
    implicitHeight: text.implicitHeight + 2 * button.gap
    radius: 4
    color: KioskLook.primaryColor

    Text {
        id: text
        objectName: "kioskStartButtonLabel"
        anchors { fill: parent; margins: button.gap }
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        text: button.label.toUpperCase()
        color: KioskLook.primaryTextColor
        font.family: KioskLook.startButton.family
        font.weight: KioskLook.startButton.weight
        font.pixelSize: Math.max(1, KioskLook.startButton.size * button.wUnit)
    }

    MouseArea {
        anchors.fill: parent
        onClicked: button.tapped()
    }
}
