import QtQuick
import Velmar.UiKit

// The read-only amount line of the Quenda discount and weight pads, with
// its back-space at the right end.
Rectangle {
    id: display

    property VelmarTextController controller: null
    property var backspaceAction: null

    implicitHeight: 72
    radius: 8
    color: KitTheme.screenColors.entryFace
    border.color: KitTheme.screenColors.fieldEdge
    border.width: 1

    Text {
        objectName: "displayText"
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: display.controller ? display.controller.text : ""
        font.pixelSize: 36
        color: KitTheme.screenColors.placeholder
    }
    VelmarIcon {
        objectName: "displayBackspace"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        codePoint: 0xE90F
        size: 28
        color: KitTheme.screenColors.placeholder
        MouseArea {
            anchors.fill: parent
            anchors.margins: -8
            onClicked: KitFields.call(display.backspaceAction)
        }
    }
}
