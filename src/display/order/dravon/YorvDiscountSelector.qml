pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// A discount tile: the title (first letter raised) and, when given, its
// figure ("10%", or the amount of an amount preset) under it; a blue frame when selected, a grey one otherwise.
Rectangle {
    id: tile

    property bool selected: false
    property string title
    property string value
    signal tapped()

    objectName: "yorvDiscountSelector"
    implicitWidth: 180
    implicitHeight: 72
    radius: 8
    color: KitTheme.screenColors.paper
    border {
        width: tile.selected ? 2 : 1
        color: tile.selected ? KitTheme.screenColors.primary : KitTheme.screenColors.unselected
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 16
        spacing: 4
        Text {
            objectName: "yorvDiscountTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.bold: true
            color: KitTheme.screenColors.onPaper
            text: DravonRegisterKit.discountTileTitle(tile.title)
        }
        Text {
            objectName: "yorvDiscountPercent"
            width: parent.width
            visible: tile.value !== ""
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            color: KitTheme.screenColors.muted
            text: DravonRegisterKit.capitalizeFirst(tile.value)
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: tile.tapped()
    }
}
