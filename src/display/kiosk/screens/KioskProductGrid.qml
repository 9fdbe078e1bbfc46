pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// The kiosk menu's product tiles: the picture over the name and price, a
// sold-out mark across; tiles are made as they scroll into view. Sizes are
// in the page's design units, colours from the kiosk options.
GridView {
    id: products

    property int columns: 4
    property real unit: 1
    property real textUnit: 1
    property string fontFamily
    property color textColor: "black"
    property color borderColor: "transparent"
    signal productTapped(int row)

    clip: true
    reuseItems: true
    cellWidth: width / products.columns
    cellHeight: cellWidth / 0.75

    component TileText: Text {
        textFormat: Text.PlainText
        font.family: products.fontFamily
        color: products.textColor
        elide: Text.ElideRight
    }

    delegate: Item {
        id: cell
        required property int index
        required property string name
        required property string picture
        required property string price
        required property bool soldOut
        objectName: "kioskProduct" + cell.index
        width: products.cellWidth
        height: products.cellHeight
        Rectangle {
            id: tile
            anchors { fill: parent; margins: 20 * products.unit }
            radius: 10
            color: "transparent"
            border.color: products.borderColor
            clip: true
            // The picture is decoded off the GUI thread straight to its own
            // whole-pixel size (the tile clips the fraction over), so each
            // frame copies it as it is: a picture drawn at a size or at a
            // fraction of a pixel other than its own is resampled on every
            // frame of a scroll, which costs more than the rest of the tile.
            Image {
                objectName: "kioskProductPicture"
                width: Math.ceil(tile.width)
                height: Math.ceil(tile.height / 2)
                visible: cell.picture !== ""
                source: cell.picture || ""
                sourceSize { width: width; height: height }
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                smooth: false
            }
            Column {
                anchors { left: parent.left; right: parent.right; margins: 10 * products.unit }
                y: cell.picture !== "" ? parent.height / 2 + 10 * products.unit : (parent.height - height) / 2
                spacing: 20 * products.unit
                TileText {
                    objectName: "kioskProductName"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                    maximumLineCount: 2
                    text: cell.name
                    font.pixelSize: 30 * products.textUnit
                    font.weight: Font.DemiBold
                }
                TileText {
                    objectName: "kioskProductPrice"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    visible: cell.price !== ""
                    text: cell.price
                    font.pixelSize: 30 * products.textUnit
                    font.weight: Font.DemiBold
                }
            }
            TileText {
                objectName: "kioskSoldOut"
                anchors.centerIn: parent
                visible: cell.soldOut
                rotation: -45
                text: L10n.tr.format("kioskSoldOut").toUpperCase()
                color: KitTheme.screenColors.danger
                font.pixelSize: 40 * products.textUnit
            }
        }
        MouseArea { anchors.fill: parent; onClicked: products.productTapped(cell.index) }
    }
}
