pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// A category tile: a white card with the category's colour as a stripe and
// its name, bordered in the accent while it is the opened one.
Rectangle {
    id: tile

    required property string name
    required property color stripe
    required property bool selected
    signal tapped()

    objectName: "dravonCategoryTile"
    width: 200
    height: 80
    radius: 5
    color: KitTheme.screenColors.paper
    border { width: 2; color: tile.selected ? DravonMenuTones.accent : "transparent" }

    Rectangle {
        objectName: "dravonCategoryStripe"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: 2 }
        width: 10
        radius: 3
        color: tile.stripe
    }
    Text {
        anchors { fill: parent; leftMargin: 32; rightMargin: 8 }
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 3
        elide: Text.ElideRight
        textFormat: Text.PlainText
        font { pixelSize: 16; weight: Font.Bold }
        text: tile.name
    }
    MouseArea {
        anchors.fill: parent
        onClicked: tile.tapped()
    }
}
