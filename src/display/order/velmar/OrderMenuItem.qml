import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// One tile of the goods grid: the picture, the name, the price (none for a
// category), the seat's count of the item and the stop-list tag.
Rectangle {
    id: tile

    required property int index
    required property string name
    required property string price
    required property string picture
    required property bool hasColour
    required property color colour
    required property int seatCount
    required property int stock
    required property string stockText
    required property bool category

    signal tapped(int index)
    signal longTapped(int index)

    objectName: "orderMenuTile" + tile.index
    radius: 8
    color: tile.hasColour ? tile.colour : KitTheme.colors.surface
    border.width: 1
    border.color: tile.seatCount > 0 ? KitTheme.screenColors.selected : KitTheme.screenColors.muted
    clip: true

    Image {
        id: image
        visible: tile.picture !== ""
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: visible ? 50 : 0
        source: tile.picture
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        sourceSize.width: 100
        sourceSize.height: 120
    }

    Text {
        objectName: "orderMenuTileName"
        anchors { left: image.right; right: parent.right; top: parent.top; bottom: priceText.top; margins: 4 }
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: tile.name
        font.pixelSize: 12
        color: KitTheme.colors.onSurface
    }

    Text {
        id: priceText
        objectName: "orderMenuTilePrice"
        visible: tile.price !== ""
        anchors { right: parent.right; bottom: parent.bottom; rightMargin: 6; bottomMargin: 4 }
        height: tile.price !== "" ? 16 : 0
        verticalAlignment: Text.AlignBottom
        textFormat: Text.PlainText
        text: tile.price
        font.pixelSize: 12
        color: KitTheme.screenColors.primary
    }

    Rectangle {
        objectName: "orderMenuTileSeatCount"
        visible: tile.seatCount > 0
        anchors { right: parent.right; top: parent.top }
        width: Math.max(20, countText.implicitWidth + 8)
        height: 18
        color: KitTheme.screenColors.selected

        Text {
            id: countText
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: String(tile.seatCount)
            font.pixelSize: 11
            color: KitTheme.screenColors.onAction
        }
    }

    Rectangle {
        objectName: "orderMenuTileStock"
        visible: !tile.category && tile.stock !== OrderScreenController.NoStockTag
        anchors { left: parent.left; bottom: parent.bottom }
        width: 50
        height: 16
        color: tile.stock === OrderScreenController.OutOfStock ? KitTheme.screenColors.negative : KitTheme.screenColors.muted

        Text {
            objectName: "orderMenuTileStockText"
            anchors.fill: parent
            anchors.margins: 1
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.Fit
            minimumPixelSize: 6
            textFormat: Text.PlainText
            text: tile.stockText
            font.pixelSize: 10
            color: KitTheme.screenColors.onAction
        }
    }

    TapHandler {
        onTapped: tile.tapped(tile.index)
        onLongPressed: tile.longTapped(tile.index)
    }
}
