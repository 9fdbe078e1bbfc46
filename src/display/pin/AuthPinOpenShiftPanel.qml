import QtQuick
import Velmar.UiKit
import Velmar.Display.Pin

// "Open Shift": accept opens the shift, cancel and a tap beside the panel
// leave everything as it was.
Rectangle {
    id: frame

    required property AuthPinOpenShiftDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.cancel()
    }

    Rectangle {
        objectName: "openShiftPanel"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        height: content.implicitHeight + 32
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 16

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: L10n.tr.format("orderOrderScreenButtonsOpenShift")
                font.pixelSize: 18
                font.bold: true
                color: KitTheme.colors.onSurface
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: L10n.tr.format("orderOrderScreenHintsOpenShiftQuestion")
                font.pixelSize: 16
                color: KitTheme.colors.onSurface
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 16
                VelmarOutlinedButton {
                    objectName: "openShiftCancel"
                    text: L10n.tr.format("buttonCancel")
                    tapAction: () => frame.dialog.cancel()
                }
                VelmarFilledButton {
                    objectName: "openShiftAccept"
                    text: L10n.tr.format("orderListButtonsOk")
                    tapAction: () => frame.dialog.accept()
                }
            }
        }
    }
}
