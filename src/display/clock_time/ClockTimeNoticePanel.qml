import QtQuick
import Velmar.UiKit
import Velmar.Display.ClockTime

// A refusal or failure of the clock-time screen: its title, message and
// actions; a tap beside it cancels.
Rectangle {
    id: frame

    required property ClockTimeNoticeDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.cancel()
    }

    Rectangle {
        objectName: "clockTimeNotice"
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

            VelmarText {
                objectName: "clockTimeNoticeTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: frame.dialog.title
                textStyle: KitTheme.text.titleMedium
                color: KitTheme.colors.onSurface
            }
            VelmarText {
                objectName: "clockTimeNoticeMessage"
                width: parent.width
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                text: frame.dialog.message
                color: KitTheme.colors.onSurface
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 16
                VelmarFilledButton {
                    objectName: "clockTimeNoticeConfirm"
                    visible: frame.dialog.confirmText !== ""
                    text: frame.dialog.confirmText
                    tapAction: () => frame.dialog.confirm()
                }
                VelmarOutlinedButton {
                    objectName: "clockTimeNoticeCancel"
                    text: frame.dialog.cancelText
                    tapAction: () => frame.dialog.cancel()
                }
            }
        }
    }
}
