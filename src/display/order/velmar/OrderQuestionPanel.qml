import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// A question of the order screen with its two answers; a tap beside the
// panel closes it without an answer.
Rectangle {
    id: frame

    required property OrderQuestionDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "orderQuestionPanel"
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
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: frame.dialog.title
                font.pixelSize: 18
                font.bold: true
                color: KitTheme.colors.onSurface
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: frame.dialog.message
                font.pixelSize: 16
                color: KitTheme.colors.onSurface
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 16
                VelmarOutlinedButton {
                    objectName: "orderQuestionNo"
                    text: frame.dialog.noText
                    tapAction: () => frame.dialog.answer(false)
                }
                VelmarFilledButton {
                    objectName: "orderQuestionYes"
                    text: frame.dialog.yesText
                    tapAction: () => frame.dialog.answer(true)
                }
            }
        }
    }
}
