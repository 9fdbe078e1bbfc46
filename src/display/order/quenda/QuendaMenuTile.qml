pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// One menu item of the second edition's grids: its picture under the name
// block with the price line, and the stop-list badge at the bottom right.
// The landscape block is 140 high; the portrait block fits its texts.
Item {
    id: tile

    property real scale1: 1
    property bool portrait: false
    property string name
    property string picture
    property real nameOpacity: 0.8
    property bool priceShown: false
    property string priceText
    property bool priceRed: false
    property bool badgeShown: false
    property string badgeText

    signal tapped()
    signal longPressed()
    signal badgeTapped()

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 10 * tile.scale1
        color: KitTheme.colors.surface
        border.width: 1
        border.color: KitTheme.screenColors.hairline
        clip: true

        Rectangle {
            anchors.fill: parent
            radius: frame.radius
            visible: tile.picture !== "" && image.status === Image.Loading
            color: KitTheme.screenColors.placeholder
        }
        Image {
            id: image
            objectName: "quendaMenuTilePicture"
            anchors.fill: parent
            anchors.margins: 1
            visible: status === Image.Ready
            source: tile.picture
            asynchronous: true
            cache: true
            fillMode: Image.PreserveAspectCrop
        }
        MouseArea {
            anchors.fill: parent
            onClicked: tile.tapped()
            onPressAndHold: tile.longPressed()
        }
        Item {
            id: block
            anchors { left: parent.left; right: parent.right; top: parent.top
                      margins: tile.portrait ? 4 * tile.scale1 : 0 }
            height: tile.portrait ? texts.height + 8 * tile.scale1 : 140 * tile.scale1

            Rectangle {
                objectName: "quendaMenuTileNameBlock"
                anchors.fill: parent
                radius: tile.portrait ? 6 * tile.scale1 : 0
                color: KitTheme.colors.surface
                opacity: tile.nameOpacity
            }
            Column {
                id: texts
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 10 * tile.scale1 }
                spacing: 4 * tile.scale1

                Text {
                    objectName: "quendaMenuTileName"
                    width: parent.width
                    textFormat: Text.PlainText
                    text: tile.name
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: 24 * tile.scale1
                    font.weight: Font.DemiBold
                    color: KitTheme.colors.onSurface
                }
                Text {
                    objectName: "quendaMenuTilePrice"
                    visible: tile.priceShown
                    width: parent.width
                    textFormat: Text.PlainText
                    text: tile.priceText
                    elide: Text.ElideRight
                    font.pixelSize: 22 * tile.scale1
                    color: tile.priceRed ? KitTheme.screenColors.invalid : KitTheme.colors.onSurface
                }
            }
        }
    }
    Item {
        id: badge
        objectName: "quendaMenuTileBadge"
        visible: tile.badgeShown
        anchors { right: parent.right; bottom: parent.bottom }
        width: 90 * tile.scale1
        height: 42 * tile.scale1

        // Rounded top-left (20) and bottom-right (10) corners only.
        Canvas {
            id: badgeShape
            readonly property color fill: KitTheme.screenColors.darkPanel
            anchors.fill: parent
            onFillChanged: requestPaint()
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                const w = width, h = height, a = 20 * tile.scale1, b = 10 * tile.scale1
                ctx.reset()
                ctx.fillStyle = fill
                ctx.beginPath()
                ctx.moveTo(a, 0)
                ctx.lineTo(w, 0)
                ctx.lineTo(w, h - b)
                ctx.arcTo(w, h, w - b, h, b)
                ctx.lineTo(0, h)
                ctx.lineTo(0, a)
                ctx.arcTo(0, 0, a, 0, a)
                ctx.closePath()
                ctx.fill()
            }
        }
        Text {
            objectName: "quendaMenuTileBadgeText"
            anchors.centerIn: parent
            visible: tile.badgeText !== ""
            textFormat: Text.PlainText
            text: tile.badgeText
            font.pixelSize: 20 * tile.scale1
            font.weight: Font.DemiBold
            color: KitTheme.screenColors.confirm
        }
        Row {
            objectName: "quendaMenuTileBadgeDots"
            anchors.centerIn: parent
            visible: tile.badgeText === ""
            spacing: 6 * tile.scale1
            Repeater {
                model: 3
                Rectangle {
                    width: 8 * tile.scale1
                    height: width
                    radius: width / 2
                    color: KitTheme.screenColors.confirm
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: tile.badgeTapped()
        }
    }
}
