import QtQuick
import Velmar.UiKit

// One round table of the Yorv grid: the name, the waiter and the guest
// row, on white while free, blue for the signed-in waiter's order and grey
// for a colleague's.
Item {
    id: tile

    required property int index
    required property string name
    required property string employeeName
    required property color yorvFill
    required property string yorvGuests
    property bool landscape: true

    signal tapped(int index)

    objectName: "yorvTile" + tile.index

    Rectangle {
        objectName: "yorvTileCircle"
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height) - 20
        height: width
        radius: width / 2
        color: tile.yorvFill
        border.width: 1
        border.color: KitTheme.colors.outlineVariant

        Column {
            anchors.centerIn: parent
            width: parent.width - 40
            spacing: 4

            Text {
                objectName: "yorvTileName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: tile.name
                color: "black"
                font.weight: Font.DemiBold
                font.pixelSize: tile.landscape ? 22 : 16
            }
            Text {
                objectName: "yorvTileWaiter"
                width: parent.width
                visible: tile.employeeName !== ""
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: tile.employeeName
                color: "black"
                font.pixelSize: tile.landscape ? 16 : 13
            }
            Row {
                objectName: "yorvTileGuests"
                visible: tile.yorvGuests !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Text {
                    textFormat: Text.PlainText
                    text: "\u2441"
                    color: "black"
                    font.pixelSize: 22
                }
                Text {
                    textFormat: Text.PlainText
                    text: tile.yorvGuests
                    elide: Text.ElideRight
                    color: "black"
                    font.pixelSize: 18
                }
            }
        }
    }
    TapHandler {
        onTapped: tile.tapped(tile.index)
        onDoubleTapped: tile.tapped(tile.index)
    }
}
