import QtQuick
import Velmar.UiKit
import Velmar.Display.Auth

// Whether to install the newer version now; a tap beside the panel closes it
// without an answer.
Rectangle {
    id: frame

    required property UpdatePromptDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "updatePanel"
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
                objectName: "updateTitle"
                width: parent.width
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: L10n.tr.format("authPinNeedToUpdate")
                font.pixelSize: 18
                color: KitTheme.colors.onSurface
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 16
                VelmarFilledButton {
                    objectName: "updateDeny"
                    text: L10n.tr.format("dialogButtonDeny")
                    tapAction: () => frame.dialog.deny()
                }
                VelmarOutlinedButton {
                    objectName: "updateAccept"
                    text: L10n.tr.format("dialogButtonAccept")
                    tapAction: () => frame.dialog.accept()
                }
            }
        }
    }
}
