pragma ComponentBehavior: Bound
import QtQuick
import Velmar.Display.TableService

// The Quenda grid of the shown room: square tiles at most 150 wide, 16
// apart. A tap asks which order when a table holds several, a double tap
// goes straight to the tap rules, a long press opens the info panel; none
// while `disabled`.
Item {
    id: grid

    required property TablesScreenController controller
    property bool disabled: false
    // How long a first tap waits for a second one, in ms.
    property int tapWait: 300

    readonly property bool completed: grid.controller.status === TablesScreenController.Completed
    readonly property real cellWidth: tiles.cellWidth
    readonly property real cellHeight: tiles.cellHeight

    objectName: "quendaGrid"
    visible: grid.completed

    GridView {
        id: tiles

        readonly property int columns: Math.max(1, Math.ceil((tiles.width + 16) / (150 + 16)))

        anchors { fill: parent; leftMargin: 16; rightMargin: 16; topMargin: 20; bottomMargin: 20 }
        // Each cell holds a tile and the 16 units after it.
        cellWidth: (tiles.width + 16) / tiles.columns
        cellHeight: tiles.cellWidth
        clip: true
        model: grid.completed && grid.visible ? grid.controller.tables : null
        delegate: Item {
            id: cell

            required property int index
            required property string name
            required property string employeeName
            required property string note
            required property string guestcount
            required property string areaTime
            required property color gridFill
            required property int quendaBorderWidth
            required property color quendaBorderColour
            required property bool groupFlag
            required property color groupColour
            required property int notificationCount
            required property int gridReadyBadge

            width: grid.cellWidth
            height: grid.cellHeight

            QuendaTablesTable {
                width: grid.cellWidth - 16
                height: grid.cellHeight - 16
                index: cell.index
                name: cell.name
                employeeName: cell.employeeName
                note: cell.note
                guestcount: cell.guestcount
                areaTime: cell.areaTime
                gridFill: cell.gridFill
                quendaBorderWidth: cell.quendaBorderWidth
                quendaBorderColour: cell.quendaBorderColour
                groupFlag: cell.groupFlag
                groupColour: cell.groupColour

                Timer {
                    id: singleTap
                    interval: grid.tapWait
                    onTriggered: grid.controller.tapQuendaTable(cell.index, false)
                }
                TapHandler {
                    id: tileTaps
                    enabled: !grid.disabled
                    onTapped: {
                        if (tileTaps.tapCount === 1) {
                            singleTap.restart();
                        } else if (singleTap.running) {
                            singleTap.stop();
                            grid.controller.tapQuendaTable(cell.index, true);
                        }
                    }
                    onLongPressed: grid.controller.showInfo(cell.index)
                }
            }
            // Over the tile, like the notification badge: the cell holds the
            // tile and the gap after it.
            Item {
                width: grid.cellWidth - 16
                height: grid.cellHeight - 16
                QuendaTablesCookingStatus {
                    objectName: "quendaTileReady" + cell.index
                    place: cell.gridReadyBadge
                }
            }
            QuendaTablesTableNotificationsAlert {
                objectName: "quendaTileNotifications" + cell.index
                count: cell.notificationCount
                enabled: !grid.disabled
                onTapped: grid.controller.openTableNotifications(cell.index)
            }
        }
    }
}
