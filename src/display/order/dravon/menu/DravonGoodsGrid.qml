pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The goods of the opened category; a tap runs the adding steps with the
// strip's quantity, a long press on an item asks the quantity of that tap.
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
        required property int corner
        color: tile.group ? DravonMenuTones.accent : KitTheme.screenColors.paper
        TrianglePainter {
            width: 20
            height: 20
            fillColor: DravonMenuTones.corner(tile.corner)
        }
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
            onPressAndHold: grid.menu.holdGoods(tile.index)
        }
    }

    // An empty category leads back to the first one; the first one, whose
    // categories stand in the column, shows none of it.
    Column {
        objectName: grid.objectName + "Empty"
        anchors.centerIn: parent
        visible: grid.count === 0 && grid.menu.status === DravonMenuController.Ready && !grid.menu.atRoot
        spacing: 12
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            font.pixelSize: 18
            text: L10n.tr.format("orderOrderScreenOrderGoodsNoItems")
        }
        VelmarOutlinedButton {
            objectName: grid.objectName + "Root"
            anchors.horizontalCenter: parent.horizontalCenter
            text: L10n.tr.format("goToRootCategory")
            width: 260
            tapAction: () => grid.menu.openRootCategory()
        }
    }
}
