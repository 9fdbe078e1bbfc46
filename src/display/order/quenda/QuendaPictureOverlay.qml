import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The view of a QuendaPictureDialog: the item's picture, 40 in from the
// dialog's edges, with the name at the lower left of a 70-high band. The
// landscape dialog is white and kept in by 5 % of the width; the portrait
// one is clear and fills the window less 40. A tap anywhere closes it.
Rectangle {
    id: overlay

    required property QuendaPictureDialog dialog

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: overlay.dialog.open
    z: 1000

    MouseArea {
        anchors.fill: parent
        onClicked: overlay.dialog.close()
    }
    Rectangle {
        id: box
        objectName: "quendaPictureBox"
        readonly property real inset: overlay.dialog.portrait ? 40 : overlay.width * 0.05
        anchors.fill: parent
        anchors.margins: inset
        radius: 10
        color: overlay.dialog.portrait ? "transparent" : KitTheme.colors.surface

        Item {
            id: frame
            anchors.fill: parent
            anchors.margins: overlay.dialog.portrait ? 0 : 40
            clip: true

            Image {
                objectName: "quendaPictureImage"
                anchors.fill: parent
                source: overlay.dialog.picture
                asynchronous: true
                fillMode: overlay.dialog.portrait ? Image.Stretch : Image.PreserveAspectFit
            }
            Rectangle {
                objectName: "quendaPictureBand"
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 70
                color: KitTheme.colors.surface
                opacity: 0.3
            }
            Text {
                objectName: "quendaPictureName"
                anchors { left: parent.left; bottom: parent.bottom; leftMargin: 16; bottomMargin: 12 }
                textFormat: Text.PlainText
                text: overlay.dialog.name
                font.pixelSize: 28
                font.weight: Font.DemiBold
                color: KitTheme.colors.onSurface
            }
        }
    }
}
