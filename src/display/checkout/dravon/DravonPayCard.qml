pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// The selectable card of the Yorv pay tabs: filled dark when chosen, a thin
// frame otherwise, grey when it is drawn as not available. A tap reports
// itself whatever the look: the owner decides what it does.
Rectangle {
    id: card

    property string title
    property bool selected: false
    property bool available: true
    signal tapped()

    implicitHeight: 72
    radius: 8
    color: card.available && card.selected ? KitTheme.colors.onSurface : "transparent"
    border.width: card.available && card.selected ? 0 : 1
    border.color: card.available ? KitTheme.colors.onSurface : KitTheme.screenColors.muted

    Text {
        anchors.fill: parent
        anchors.margins: 6
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        font.pixelSize: 20
        color: !card.available ? KitTheme.screenColors.muted
                               : (card.selected ? KitTheme.colors.surface : KitTheme.colors.onSurface)
        text: card.title
    }
    MouseArea {
        anchors.fill: parent
        onClicked: card.tapped()
    }
}
