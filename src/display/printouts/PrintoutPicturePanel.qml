pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Printouts

// One print job's stored picture, or its text lines, in a box over the
// window; the close icon or a tap beside the box closes it.
Item {
    id: frame

    required property PrintoutPictureDialog dialog
    readonly property PrintoutsController picture: frame.dialog.picture
    readonly property bool completed: frame.picture.status === PrintoutsController.Completed

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    visible: frame.dialog.open
    objectName: "printoutPictureDialog"

    Rectangle {
        anchors.fill: parent
        color: KitTheme.screenColors.scrim
        MouseArea { anchors.fill: parent; onClicked: frame.dialog.close() }
    }

    Rectangle {
        id: box
        objectName: "printoutPictureBox"
        anchors.centerIn: parent
        width: frame.width - 32
        height: Math.min(600, frame.height - 32)
        radius: 8
        color: KitTheme.colors.surface
        MouseArea { anchors.fill: parent }

        Item {
            objectName: "printoutPictureClose"
            anchors { right: parent.right; top: parent.top; margins: 4 }
            z: 1
            width: 40
            height: 40
            KitIcon {
                anchors.centerIn: parent
                size: 24
                name: "close"
                color: KitTheme.colors.onSurface
            }
            MouseArea { anchors.fill: parent; onClicked: frame.dialog.close() }
        }
        VelmarCircularLoadingIndicator {
            anchors.centerIn: parent
            visible: frame.picture.status === PrintoutsController.Loading
        }
        Text {
            objectName: "printoutPictureMissing"
            anchors.centerIn: parent
            visible: frame.picture.status === PrintoutsController.Failed
                || (frame.completed && frame.picture.viewedEmpty)
            textFormat: Text.PlainText
            color: KitTheme.colors.onSurface
            text: L10n.tr.format("printoutsImageMissing")
        }
        Flickable {
            anchors { fill: parent; topMargin: 48; margins: 8 }
            visible: frame.completed
            clip: true
            contentHeight: shown.visible ? shown.height : lines.implicitHeight
            Image {
                id: shown
                objectName: "printoutPictureImage"
                visible: frame.picture.viewedImage !== ""
                width: Math.min(implicitWidth, parent.width)
                fillMode: Image.PreserveAspectFit
                source: visible ? "data:image/png;base64," + frame.picture.viewedImage : ""
            }
            Column {
                id: lines
                objectName: "printoutPictureLines"
                width: parent.width
                visible: !shown.visible
                Repeater {
                    model: frame.picture.viewedLines
                    delegate: Text {
                        required property string line
                        width: lines.width
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.PlainText
                        color: KitTheme.colors.onSurface
                        font.family: "ConsolasRegular"
                        font.pixelSize: 16
                        text: line
                    }
                }
            }
        }
    }
}
