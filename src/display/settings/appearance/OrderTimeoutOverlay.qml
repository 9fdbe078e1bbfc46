pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The order timeout's sheet from the bottom: wheels of hours, minutes and
// seconds and a wide OK; a tap beside closes it without a change.
Rectangle {
    id: frame

    required property OrderTimeoutDialog dialog

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.cancel()
    }

    Rectangle {
        objectName: "settingsTimeoutSheet"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 300
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Row {
            id: wheels
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 16 }
            spacing: 24
            KitWheel {
                objectName: "settingsTimeoutHours"
                width: 80
                height: 180
                model: 24
                selectedIndex: frame.dialog.hours
                onTurned: (index) => frame.dialog.set(index, frame.dialog.minutes, frame.dialog.seconds)
            }
            KitWheel {
                objectName: "settingsTimeoutMinutes"
                width: 80
                height: 180
                model: 60
                selectedIndex: frame.dialog.minutes
                onTurned: (index) => frame.dialog.set(frame.dialog.hours, index, frame.dialog.seconds)
            }
            KitWheel {
                objectName: "settingsTimeoutSeconds"
                width: 80
                height: 180
                model: 60
                selectedIndex: frame.dialog.seconds
                onTurned: (index) => frame.dialog.set(frame.dialog.hours, frame.dialog.minutes, index)
            }
        }
        VelmarFilledButton {
            objectName: "settingsTimeoutOk"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
            text: L10n.tr.format("settingsControlsOk")
            tapAction: () => frame.dialog.ok()
        }
    }
}
