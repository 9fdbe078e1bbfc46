import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// A line's picture and description, and "Close".
Rectangle {
    id: frame

    required property VantorLineDetailsDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "vantorLineDetailsDialog"
        anchors.centerIn: parent
        width: Math.max(frame.width * 0.5, Math.min(frame.width - 32, 420))
        height: content.implicitHeight + 32
        radius: 12
        color: KitTheme.screenColors.dialogCard

        MouseArea { anchors.fill: parent }

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 16

            Text {
                objectName: "vantorLineDetailsTitle"
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: frame.dialog.title
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: KitTheme.screenColors.onDialogCard
            }
            Row {
                width: parent.width
                spacing: 16
                Rectangle {
                    id: pictureFrame
                    width: Math.min(frame.height * 0.2, parent.width / 3)
                    height: pictureFrame.width
                    radius: 10
                    clip: true
                    color: KitTheme.screenColors.darkCard
                    Image {
                        anchors.fill: parent
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                        cache: true
                        source: frame.dialog.picture
                    }
                }
                Text {
                    objectName: "vantorLineDetailsDescription"
                    width: parent.width - pictureFrame.width - 16
                    wrapMode: Text.Wrap
                    maximumLineCount: 6
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: frame.dialog.description
                    font.pixelSize: 15
                    color: KitTheme.screenColors.onDialogCard
                }
            }
            Rectangle {
                width: parent.width
                height: 1
                color: KitTheme.screenColors.divider
            }
            VantorOrderDataButton {
                objectName: "vantorLineDetailsClose"
                anchors.right: parent.right
                width: 120
                height: 44
                fill: KitTheme.screenColors.primary
                textColor: KitTheme.screenColors.onDarkGround
                text: L10n.tr.format("vantorLinesClose")
                tapAction: () => frame.dialog.close()
            }
        }
    }
}
