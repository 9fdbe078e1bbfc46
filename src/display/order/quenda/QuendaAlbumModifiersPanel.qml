import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The modifiers panel over the order page: a line's or a new item's
// modifiers, seat, quantity, course, priority and note. It covers the right
// column while `part` says it is open; QuendaCounter is its counter.
//
// Slot for the modifiers panel: `part` is the object
// QuendaAlbumParts::modifiersPanel made for this page (null until that piece
// is built); `screen` gives the current seat (currentSeat) and the
// counter's limits text (counterLimits(min, max)).
Item {
    id: slot
    objectName: "quendaAlbumModifiersPanel"

    required property QuendaAlbumOrderController screen
    required property QtObject part
    property real scale1: 1
}
