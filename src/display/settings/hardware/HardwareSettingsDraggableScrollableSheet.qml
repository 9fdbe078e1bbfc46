import QtQuick
import Velmar.UiKit

// The frame of every add, edit and search sheet of the hardware page: the
// sheet rises over a scrim to 0.8 of the height with a small handle above
// its content, which scrolls. A tap on the scrim closes `dialog`.
Rectangle {
    id: frame

    required property KitOverlayDialog dialog
    default property alias content: body.data
    // The content's height, for the scrolling.
    property real contentHeight: body.childrenRect.height

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "hardwareSheet"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: parent.height * 0.8
        radius: 12
        color: KitTheme.colors.surface

        MouseArea {
            anchors.fill: parent
        }

        Rectangle {
            id: handle
            anchors { top: parent.top; topMargin: 8; horizontalCenter: parent.horizontalCenter }
            width: 36
            height: 4
            radius: 2
            color: KitTheme.colors.outlineVariant
        }
        Flickable {
            anchors { left: parent.left; right: parent.right; top: handle.bottom; bottom: parent.bottom; margins: 16 }
            contentHeight: frame.contentHeight
            clip: true
            Item {
                id: body
                width: parent.width
                height: frame.contentHeight
            }
        }
    }
}
