import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// One modifier of the current group: green when chosen, grey-blue when its
// group is full and it is not chosen, white otherwise; the counter when the
// modifier is counted, and its price.
Rectangle {
    id: tile

    required property int index
    required property string name
    required property string price
    required property bool selected
    required property bool groupFull
    required property bool countShown
    required property string countText
    required property string limitsText
    property QuendaModifiersPanel panel
    property real scale1: 1

    readonly property color ink: tile.selected ? KitTheme.screenColors.onAction
                               : tile.groupFull ? KitTheme.screenColors.onPaper : KitTheme.screenColors.onRestTab
    height: 120 * tile.scale1
    radius: 6 * tile.scale1
    border.width: 1
    border.color: KitTheme.screenColors.hairline
    color: tile.selected ? KitTheme.screenColors.confirm
         : tile.groupFull ? KitTheme.screenColors.quietAction : KitTheme.screenColors.paper

    TapHandler { onTapped: tile.panel.tapModifier(tile.index) }
    Text {
        objectName: "quendaModifierName"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 * tile.scale1 }
        textFormat: Text.PlainText
        text: tile.name
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: 24 * tile.scale1
        font.weight: Font.DemiBold
        color: tile.ink
    }
    QuendaCounter {
        anchors { left: parent.left; bottom: parent.bottom; margins: 10 * tile.scale1 }
        visible: tile.countShown
        scale1: tile.scale1 * 0.8
        countText: tile.countText
        limitsText: tile.limitsText
        selected: tile.selected
        dark: tile.groupFull && !tile.selected
        onDecrement: tile.panel.minus(tile.index)
        onIncrement: tile.panel.plus(tile.index)
    }
    Text {
        anchors { right: parent.right; bottom: parent.bottom; margins: 12 * tile.scale1 }
        textFormat: Text.PlainText
        text: tile.price
        font.pixelSize: 22 * tile.scale1
        color: tile.ink
    }
}
