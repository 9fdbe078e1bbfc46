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
    // Only a picture, cropped to fill its part, reaches past the tile; a
    // clip on every tile would cost each frame that draws the grid.
    clip: tile.picture !== ""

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
        // A tile in its own colour takes the ink that reads on it: white on a
        // dark face (a purple category), black on a light one.
        color: tile.hasColour ? KitTheme.inkOnDarkGround(tile.colour) : KitTheme.colors.onSurface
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
        color: tile.hasColour ? KitTheme.inkOnDarkGround(tile.colour) : KitTheme.screenColors.primary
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

    // The stop-list tag: 50 wide, wider when its text needs it (a count
    // always shows), never over the price.
    Rectangle {
        objectName: "orderMenuTileStock"
        readonly property real room: tile.width - (priceText.visible ? priceText.implicitWidth + 12 : 0)
        visible: !tile.category && tile.stock !== OrderScreenController.NoStockTag
        anchors { left: parent.left; bottom: parent.bottom }
        width: Math.max(50, Math.min(stockMetrics.advanceWidth + 8, room))
        height: Math.max(16, stockText.implicitHeight + 2)
        color: tile.stock === OrderScreenController.OutOfStock ? KitTheme.screenColors.negative : KitTheme.screenColors.muted

        TextMetrics {
            id: stockMetrics
            font: stockText.font
            text: tile.stockText
        }
        Text {
            id: stockText
            objectName: "orderMenuTileStockText"
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 4; rightMargin: 4 }
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            textFormat: Text.PlainText
            text: tile.stockText
            font.pixelSize: 10
            font.bold: true
            color: KitTheme.screenColors.onAction
        }
    }

    TapHandler {
        onTapped: tile.tapped(tile.index)
        onLongPressed: tile.longTapped(tile.index)
    }
}
