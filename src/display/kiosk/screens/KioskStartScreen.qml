pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Kiosk

// The kiosk between customers: one picture over the whole screen; a touch
// or a scanned code starts a session, the hidden top-left square is the
// staff's way out.
Item {
    id: screen

    required property KioskStartController controller
    // Design units against 1080 x 1920 in portrait and 1920 x 1080 across.
    readonly property real unit: screen.width / (screen.width > screen.height ? 1920 : 1080)

    focus: true
    Keys.onPressed: (event) => {
        screen.controller.keyEvent(true, event.key, event.text)
        event.accepted = true
    }
    Keys.onReleased: (event) => {
        screen.controller.keyEvent(false, event.key, event.text)
        event.accepted = true
    }
    Component.onCompleted: {
        screen.forceActiveFocus()
        screen.controller.built()
    }
    // Full screen once the first frame is up.
    Timer {
        interval: 0
        running: true
        onTriggered: screen.controller.shown(screen.Window.window)
    }
    onWidthChanged: if (screen.controller) screen.controller.built()
    onVisibleChanged: if (screen.visible) screen.forceActiveFocus()

    Image {
        id: picture
        objectName: "begin_order"
        anchors.fill: parent
        source: screen.controller.imageUrl || ""
        fillMode: Image.Stretch
        asynchronous: true
        cache: true
    }

    Column {
        objectName: "kioskStartLoading"
        anchors.centerIn: parent
        spacing: 40 * screen.unit
        visible: picture.status === Image.Loading
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: L10n.tr.format("kioskMessagesBackgroundLoading")
            font.family: screen.controller.loadingFamily
            font.pixelSize: Math.max(12, screen.controller.loadingSize * screen.unit)
        }
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 230 * screen.unit
            height: 230 * screen.unit
            running: parent.visible
            palette.dark: KioskLook.primaryColor
        }
    }

    MouseArea {
        objectName: "kioskStartPicture"
        anchors.fill: parent
        onClicked: screen.controller.touched()
    }

    MouseArea {
        objectName: "keys.kiosk.calculator"
        x: 0
        y: 0
        width: 250 * screen.unit
        height: 250 * screen.unit
        onClicked: screen.controller.exitTouched()
    }
}
