import QtQuick
import Velmar.UiKit

// A question raised through the dialog host: its title, message, the
// confirming and the cancelling action; a tap beside it cancels.
Rectangle {
    id: frame

    required property KitConfirmDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.cancel()
    }

    Rectangle {
        objectName: "kitConfirm"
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
                objectName: "kitConfirmTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: frame.dialog.title
                textStyle: KitTheme.text.titleMedium
                color: KitTheme.colors.onSurface
            }
            VelmarText {
                objectName: "kitConfirmMessage"
                width: parent.width
                visible: frame.dialog.message !== ""
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                text: frame.dialog.message
                color: KitTheme.colors.onSurface
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 16
                VelmarFilledButton {
                    objectName: "kitConfirmAccept"
                    text: frame.dialog.confirmText
                    tapAction: () => frame.dialog.confirm()
                }
                VelmarOutlinedButton {
                    objectName: "kitConfirmCancel"
                    // Without a second action it is an alert whose one action answers.
                    visible: frame.dialog.cancelText !== ""
                    text: frame.dialog.cancelText
                    tapAction: () => frame.dialog.cancel()
                }
            }
        }
    }
}
