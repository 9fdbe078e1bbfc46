pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The goods of the opened category; a tap runs the adding steps with the
// strip's quantity.
GridView {
    id: grid

    required property DravonMenuController menu

    clip: true
    cellWidth: width / (grid.menu.portrait ? 2 : 3)
    cellHeight: 96
    model: grid.menu.goods
    delegate: Rectangle {
        id: tile
        required property int index
        required property string name
        required property string priceText
        required property bool group
        objectName: grid.objectName + "Tile"
        width: grid.cellWidth - 8
        height: grid.cellHeight - 8
        radius: 5
        color: tile.group ? DravonMenuTones.accent : KitTheme.screenColors.paper
        Column {
            anchors.centerIn: parent
            width: parent.width - 16
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textFormat: Text.PlainText
                font { pixelSize: 17; bold: true }
                text: tile.name
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                font.pixelSize: 15
                text: tile.priceText
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: grid.menu.tapGoods(tile.index)
        }
    }
}
