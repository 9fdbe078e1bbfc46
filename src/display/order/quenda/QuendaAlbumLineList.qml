import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The order column's line panel of the current seat: its lines (with the
// information card in info mode), the re-order selection and, in
// move-plates mode, the drag list between seats and courses.
//
// Slot for the line list: `part` is the object QuendaAlbumParts::lineList
// made for this page (null until that piece is built); `screen` gives the
// modes (infoMode, movePlatesMode, reorderMode, selectedLineIds,
// currentSeat) and takes a line's tap in re-order mode (tapLine(lineId)).
Item {
    id: slot
    objectName: "quendaAlbumLineList"

    required property QuendaAlbumOrderController screen
    required property QtObject part
    property real scale1: 1
}
