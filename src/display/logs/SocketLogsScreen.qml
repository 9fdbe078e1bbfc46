import QtQuick
import Velmar.UiKit
import Velmar.Display.Logs

// The socket log, between a line "{" and a line "}".
// Drawn in the light theme whatever the brightness: the kit's AppBar it is
// made of carries light colours of its own.
Rectangle {
    id: screen

    required property SocketLogsController controller

    color: KitTheme.lightTheme.kitColors.surface

    AppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: "Socket Logs"
        onBackClicked: screen.controller.back()
    }

    Flickable {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom; margins: 16 }
        contentHeight: socketText.implicitHeight
        clip: true

        Text {
            id: socketText
            objectName: "socketLogsText"
            width: parent.width
            textFormat: Text.PlainText
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            text: screen.controller.text
            color: KitTheme.lightTheme.kitColors.onSurface
            font.pixelSize: 14
        }
    }
}
