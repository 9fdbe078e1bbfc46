pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// A category tile of the Dravon catalogue in the category's own colour,
// read once when the tile is made.
Rectangle {
    id: tile

    required property string name
    required property string colorButton
    property real fontSize: 14
    property color parsedColor
    signal tapped()

    objectName: "yorvCategoryTile"
    implicitWidth: 160
    implicitHeight: 72
    radius: 8
    color: tile.parsedColor
    Component.onCompleted: tile.parsedColor = DravonRegisterKit.categoryColor(tile.colorButton, KitTheme.light)

    Text {
        anchors { fill: parent; margins: 8 }
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        textFormat: Text.PlainText
        font.bold: true
        font.pixelSize: tile.fontSize
        color: KitTheme.screenColors.onAction
        text: tile.name
    }
    MouseArea {
        anchors.fill: parent
        onClicked: tile.tapped()
    }
}
