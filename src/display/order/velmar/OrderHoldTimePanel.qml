import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// "Hold Time": the minutes by which a line's kitchen printing waits.
Rectangle {
    id: frame

    required property OrderHoldTimeDialog dialog

    anchors.fill: parent

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    VelmarTextController { id: minutes }

    Rectangle {
        objectName: "orderHoldTimePanel"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 360)
        height: content.implicitHeight + 32
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 8

            Text {
                width: parent.width
                textFormat: Text.PlainText
                text: L10n.tr.format("orderOrderScreenSetPriorityHoldTime")
                font.pixelSize: 18
                font.bold: true
                color: KitTheme.colors.onSurface
            }
            VelmarTextField {
                objectName: "orderHoldTimeField"
                width: parent.width
                title: L10n.tr.format("orderOrderScreenSetPriorityTime")
                hint: L10n.tr.format("orderOrderScreenSetPriorityTime")
                controller: minutes
                inputMethodHints: Qt.ImhDigitsOnly
            }
            VelmarFilledButton {
                objectName: "orderHoldTimeSet"
                width: parent.width
                buttonHeight: 48
                text: L10n.tr.format("orderLineHoldTimeSet")
                tapAction: () => frame.dialog.set(minutes.text)
            }
        }
    }
}
