import QtQuick
import Velmar.UiKit

// A catalogue list's bottom sheet over the screen: the dimmed barrier, a
// tap on which closes it unsent, and the full-width panel with rounded top
// corners that holds the sheet's view and scrolls it when taller than
// `heightShare` of the screen.
Item {
    id: frame

    default property alias body: holder.data
    property real heightShare: 1
    property var closeAction: null

    anchors.fill: parent
    z: 10

    Rectangle {
        objectName: "inventorySheetBarrier"
        anchors.fill: parent
        color: KitTheme.screenColors.barrier
        opacity: 0.54
        MouseArea {
            anchors.fill: parent
            onClicked: KitFields.call(frame.closeAction)
        }
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: -34 }
        height: Math.min(holder.childrenRect.height + 34, frame.height * frame.heightShare) + 34
        radius: 34
        color: KitTheme.colors.surface
        MouseArea { anchors.fill: parent }
        Flickable {
            anchors { fill: parent; topMargin: 16; bottomMargin: 34 }
            contentHeight: holder.childrenRect.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Item {
                id: holder
                width: parent.width
            }
        }
    }
}
