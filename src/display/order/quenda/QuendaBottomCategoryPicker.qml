import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The bottom strip: one picture tile per category of the chosen menu, white
// while selected, light grey otherwise; a tile without a picture shows the
// placeholder.
Rectangle {
    id: strip

    required property QuendaAlbumOrderController controller
    property real scale1: 1

    color: KitTheme.screenColors.darkFrame

    ListView {
        id: tiles
        objectName: "quendaBottomCategories"
        anchors { fill: parent; margins: 10 * strip.scale1 }
        orientation: ListView.Horizontal
        spacing: 10 * strip.scale1
        clip: true
        model: strip.controller.bottomCategories
        delegate: Rectangle {
            id: tile
            objectName: "quendaBottomTile"
            required property int index
            required property string name
            required property string picture
            required property bool selected
            width: 480 * strip.scale1 * (tiles.height / (200 * strip.scale1))
            height: tiles.height
            radius: 8 * strip.scale1
            color: tile.selected ? KitTheme.colors.surface : KitTheme.screenColors.restTab

            Rectangle {
                id: frame
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 * strip.scale1 }
                height: parent.height - caption.height - 24 * strip.scale1
                radius: 6 * strip.scale1
                color: KitTheme.screenColors.darkPanel
                clip: true
                KitIcon {
                    anchors.centerIn: parent
                    visible: image.status !== Image.Ready
                    name: "image"
                    size: 48 * strip.scale1
                    color: KitTheme.screenColors.onDarkGround
                }
                Image {
                    id: image
                    anchors.fill: parent
                    source: tile.picture
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                }
            }
            Text {
                id: caption
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8 * strip.scale1 }
                textFormat: Text.PlainText
                text: tile.name
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignHCenter
                color: KitTheme.screenColors.onPaper
                font.pixelSize: 24 * strip.scale1
                font.weight: Font.DemiBold
            }
            TapHandler { onTapped: strip.controller.tapBottomCategory(tile.index) }
        }
    }
}
