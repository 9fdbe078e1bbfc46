import QtQuick
import Velmar.UiKit

// One table of the Velmar grid: the name, the waiter and the details strip
// (room, guests, time), bordered by its merge pick or its group.
Item {
    id: tile

    required property int index
    required property string tableId
    required property string name
    required property string employeeName
    required property string roomName
    required property string tileGuests
    required property string tileTime
    required property bool hasFill
    required property color fillColour
    required property int borderWidth
    required property color borderColour
    required property bool groupFlag
    required property color groupColour

    // The tile has no face of its own: its name and waiter lie on the page,
    // which the Vantor page draws dark whatever the brightness.
    property bool darkPage: false
    readonly property color pageInk: tile.darkPage ? KitTheme.screenColors.onDarkGround : KitTheme.colors.onSurface
    readonly property color page: tile.darkPage ? KitTheme.screenColors.darkGround : KitTheme.colors.surface
    // A fill may let the page through, so the strip's text reads against
    // the fill as it comes out over the page.
    readonly property color stripFace: tile.hasFill ? Qt.tint(tile.page, tile.fillColour) : tile.page
    readonly property color stripInk: tile.hasFill ? KitTheme.inkOnDarkGround(tile.stripFace) : tile.pageInk

    signal tapped(int index)
    signal longPressed(int index)

    objectName: "tablesTile" + tile.index

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: "transparent"
        border.width: tile.borderWidth
        border.color: tile.borderColour
        clip: true

        Column {
            anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 16 }
            spacing: 12

            Text {
                objectName: "tileName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: tile.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: tile.pageInk
            }
            Text {
                objectName: "tileEmployee"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: tile.employeeName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: tile.pageInk
            }
        }

        Rectangle {
            objectName: "tileStrip"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: tile.borderWidth }
            height: 32
            radius: 8
            color: tile.hasFill ? tile.fillColour : "transparent"

            Row {
                anchors { fill: parent; leftMargin: 10; rightMargin: 10 }
                spacing: 6

                Text {
                    objectName: "tileRoom"
                    anchors.verticalCenter: parent.verticalCenter
                    width: (parent.width - 12) / 3
                    text: tile.roomName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: tile.stripInk
                }
                Text {
                    objectName: "tileGuests"
                    anchors.verticalCenter: parent.verticalCenter
                    width: (parent.width - 12) / 3
                    horizontalAlignment: Text.AlignHCenter
                    text: tile.tileGuests
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: tile.stripInk
                }
                Text {
                    objectName: "tileTime"
                    anchors.verticalCenter: parent.verticalCenter
                    width: (parent.width - 12) / 3
                    horizontalAlignment: Text.AlignRight
                    text: tile.tileTime
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: tile.stripInk
                }
            }
        }
    }

    // The group flag: the upper-right half of a 20 by 20 square.
    Canvas {
        objectName: "tileGroupFlag"
        visible: tile.groupFlag
        anchors { right: parent.right; top: parent.top }
        width: 20
        height: 20
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            ctx.fillStyle = tile.groupColour;
            ctx.beginPath();
            ctx.moveTo(0, 0);
            ctx.lineTo(20, 0);
            ctx.lineTo(20, 20);
            ctx.closePath();
            ctx.fill();
        }
    }

    TapHandler {
        id: tileTaps
        // A double tap is one tap: its second touch would open the order twice.
        onTapped: if (tileTaps.tapCount === 1) tile.tapped(tile.index)
        onLongPressed: tile.longPressed(tile.index)
    }
}
