import QtQuick
import Velmar.Display.Order

// The right column's grid of menu items and the flow that adds a line.
//
// Slot for the menu grid: `part` is the object QuendaAlbumParts::menuGrid
// made for this page (null until that piece is built); `screen` gives the
// seat new lines go to (currentSeat) and the search text (searchText).
Item {
    id: slot
    objectName: "quendaAlbumMenuGrid"

    required property QuendaAlbumOrderController screen
    required property QtObject part
    property real scale1: 1

    QuendaMenuGrid {
        anchors.fill: parent
        grid: slot.part as QuendaMenuGridController
        scale1: slot.scale1
    }
}
