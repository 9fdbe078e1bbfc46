pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The line detail on a card of its own; a tap beside it closes it.
Item {
    id: overlay

    required property DravonLineDetailDialog dialog

    anchors.fill: parent
    visible: overlay.dialog.open
    z: 1000

    Rectangle {
        anchors.fill: parent
        color: KitTheme.screenColors.scrim
        MouseArea { anchors.fill: parent; onClicked: overlay.dialog.close() }
    }
    Rectangle {
        objectName: "dravonLineDetail"
        anchors.centerIn: parent
        width: Math.min(480, overlay.width - 32)
        height: pane.implicitHeight + 48
        radius: 12
        color: KitTheme.screenColors.paper
        MouseArea { anchors.fill: parent }
        DravonLineDetailPane {
            id: pane
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
            detail: overlay.dialog.detail
        }
    }
}
