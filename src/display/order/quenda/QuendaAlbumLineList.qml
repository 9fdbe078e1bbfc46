pragma ComponentBehavior: Bound
import QtQuick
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

    readonly property QuendaLineListController list: slot.part as QuendaLineListController

    ListView {
        id: lines
        objectName: "quendaLines"
        anchors.fill: parent
        visible: slot.list !== null && !(slot.screen && slot.screen.movePlatesMode)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: slot.list ? slot.list.rows : null
        // Rows are made as they scroll into view.
        cacheBuffer: 0
        reuseItems: true
        delegate: QuendaLineListRow {
            width: lines.width
            list: slot.list
            scale1: slot.scale1
            onOpened: (row) => { if (lines.openRow && lines.openRow !== row) lines.openRow.close(); lines.openRow = row as QuendaLineListRow }
        }
        property QuendaLineListRow openRow: null
        onMovementStarted: { if (lines.openRow) lines.openRow.close(); lines.openRow = null }

        // Where an added line went: the end of the seat, or on the all-seats
        // tab the end of the shared seat's section.
        function jump() {
            const list = slot.list;
            if (!list) return;
            const maxExtent = Math.max(0, lines.contentHeight - lines.height);
            let first = 0;
            if (list.allSeatsTab) {
                // The first section runs up to the second seat band.
                const count = lines.count;
                for (let i = 0; i < count; ++i) {
                    const row = list.rows.get(i);
                    if (i > 0 && row.seatHeader) break;
                    first += lines.rowHeight(row);
                }
            }
            lines.contentY = lines.originY + list.scrollTarget(maxExtent, first, lines.height);
        }
        function rowHeight(row) {
            const s = slot.scale1;
            if (row.seatHeader) return row.sectionTitle === "" ? 0 : 56 * s;
            // An information card is about as high as a line.
            return (row.courseHeader ? 64 * s : 0) + 92 * s;
        }
        // After the rows of the rebuild are laid out.
        Timer {
            id: jumpLater
            interval: 0
            onTriggered: lines.jump()
        }
        Connections {
            target: slot.list
            function onScrollRequested() { jumpLater.restart() }
        }
    }

    QuendaMovePlatesView {
        anchors.fill: parent
        visible: slot.list !== null && slot.screen !== null && slot.screen.movePlatesMode
        list: slot.list ? slot.list.movePlates : null
        scale1: slot.scale1
    }
}
