import QtQuick
import Velmar.UiKit

// The mark that the kitchen has made a table's whole order: a round badge
// holding the ready picture at 24 by 24. `place` is the table's
// TableDisplay::ReadyBadge: 1 puts it 8 inside the table's right and bottom
// edges, 2 puts it 16 beyond them; 0 shows nothing.
Rectangle {
    id: badge

    property int place: 0

    visible: badge.place !== 0
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.rightMargin: badge.place === 1 ? 8 : -16
    anchors.bottomMargin: badge.place === 1 ? 8 : -16
    width: 40
    height: 40
    radius: 20
    z: 2
    color: KitTheme.screenColors.readyMark

    KitIcon {
        anchors.centerIn: parent
        size: 24
        asset: "assets/images/icons/cooking_ready.svg"
        color: KitTheme.screenColors.planTableText
    }
}
