import QtQuick
import Velmar.UiKit
import Velmar.Shell

// The bottom status panel: the latest displayed entry of the bottom stream.
// It grows with its text, so that a long failure reads whole; it lies over
// the page, which never moves for it, and takes the taps that land on it.
Item {
    id: bar
    objectName: "bottomStatusBar"
    readonly property var stream: ShellRoot.bottomStatus

    width: 500
    height: stream.visible ? panel.height : 0
    visible: stream.visible

    Rectangle {
        id: panel
        objectName: "bottomStatusPanel"
        width: parent.width
        height: Math.max(56, message.implicitHeight + 24)
        radius: 16
        color: bar.stream.danger ? KitTheme.screenColors.danger : bar.stream.panelColor

        // A tap on the panel is its own, never the page's.
        MouseArea {
            objectName: "bottomStatusTaps"
            anchors.fill: parent
        }

        VelmarIcon {
            id: leading
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            visible: bar.stream.icon !== ""
            size: 24
            color: "#ffffff"
            codePoint: bar.stream.icon === "print" ? 0xE914 : bar.stream.icon === "sync" ? 0xE802 : 0xE926
        }
        Text {
            id: message
            objectName: "bottomStatusText"
            anchors { left: leading.visible ? leading.right : parent.left; leftMargin: 16
                      right: close.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            text: bar.stream.text
            color: "#ffffff"
            font.pixelSize: 16
        }
        VelmarIcon {
            id: close
            objectName: "bottomStatusClose"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            size: 24
            color: "#ffffff"
            codePoint: 0xE912

            TapHandler { onTapped: bar.stream.closePanel() }
        }
    }
}
