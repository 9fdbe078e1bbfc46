pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The age limit picker of the kitchen display section (kitchen_section.h):
// a sheet 300 high at the bottom with the hours, minutes and seconds wheels
// and the OK button; a tap beside closes without storing.
Rectangle {
    id: frame

    required property KitchenIntervalDialog dialog

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.cancel()
    }

    Rectangle {
        objectName: "kitchenIntervalSheet"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 300
        radius: 16
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Column {
            anchors { fill: parent; margins: 20 }
            spacing: 12

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 24
                KitWheel {
                    id: hours
                    objectName: "kitchenIntervalHours"
                    height: 170
                    model: 24
                    selectedIndex: frame.dialog.hours
                    onTurned: (index) => frame.dialog.turn(index, minutes.currentIndex, seconds.currentIndex)
                }
                KitWheel {
                    id: minutes
                    objectName: "kitchenIntervalMinutes"
                    height: 170
                    model: 60
                    selectedIndex: frame.dialog.minutes
                    onTurned: (index) => frame.dialog.turn(hours.currentIndex, index, seconds.currentIndex)
                }
                KitWheel {
                    id: seconds
                    objectName: "kitchenIntervalSeconds"
                    height: 170
                    model: 60
                    selectedIndex: frame.dialog.seconds
                    onTurned: (index) => frame.dialog.turn(hours.currentIndex, minutes.currentIndex, index)
                }
            }
            VelmarFilledButton {
                objectName: "kitchenIntervalOk"
                width: parent.width
                height: 50
                text: "OK"
                tapAction: () => frame.dialog.confirm()
            }
        }
    }
}
