pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The menu items of the menu side's choice or search as three columns of
// 192-high tiles; "There is no items" for an empty list.
Item {
    id: slot
    objectName: "quendaMenuGrid"

    property QuendaMenuGridController grid: null
    property real scale1: 1

    Text {
        objectName: "quendaMenuNoItems"
        visible: slot.grid !== null && slot.grid.empty
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 10 * slot.scale1 }
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        text: L10n.tr.format("orderOrderScreenOrderGoodsNoItems")
        font.pixelSize: 24 * slot.scale1
        color: KitTheme.colors.onSurface
    }

    GridView {
        id: tiles
        objectName: "quendaMenuTiles"
        readonly property real gap: 12 * slot.scale1

        anchors.fill: parent
        visible: slot.grid !== null && !slot.grid.empty
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: slot.grid ? slot.grid.tiles : null
        cellWidth: Math.floor(width / 3)
        cellHeight: 192 * slot.scale1 + gap

        delegate: Item {
            id: cell
            required property int index
            required property string name
            required property string picture
            required property bool folder
            required property real nameOpacity
            required property bool priceShown
            required property string priceText
            required property bool priceRed
            required property bool badgeShown
            required property string badgeText

            width: tiles.cellWidth
            height: tiles.cellHeight

            // A folder leaves its cell empty; a tile waits for a loaded order.
            QuendaMenuTile {
                objectName: "quendaMenuTile"
                visible: !cell.folder && slot.grid.orderLoaded
                x: tiles.gap / 2
                width: cell.width - tiles.gap
                height: 192 * slot.scale1
                scale1: slot.scale1
                portrait: false
                name: cell.name
                picture: cell.picture
                nameOpacity: cell.nameOpacity
                priceShown: cell.priceShown
                priceText: cell.priceText
                priceRed: cell.priceRed
                badgeShown: cell.badgeShown
                badgeText: cell.badgeText
                onTapped: slot.grid.tapTile(cell.index)
                onLongPressed: slot.grid.longPressTile(cell.index)
                onBadgeTapped: slot.grid.tapBadge(cell.index)
            }
        }
    }
}
