pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The "Rooms and tables" tab of the sales point editor on the kit's list
// page: a name search, "Add Room" and the sales point's rooms, each its name
// over its table count; a tap opens the room's tables. Without a controller
// (a page made without the tab) it shows nothing.
Item {
    id: tab

    required property RoomsTabController controller

    Repeater {
        model: tab.controller !== null ? 1 : 0
        delegate: KitListPage {
            objectName: "roomsList"
            width: tab.width
            height: tab.height
            controller: tab.controller.list
            addKey: "venueAddRoom"
            delegate: SalesPointNameRow {
                id: row
                required property int index
                required property string name
                required property string count
                objectName: "roomRow" + row.index
                title: row.name
                // The label is the system's, the count is data.
                subtitle: L10n.tr.format("venueTablesCount") + row.count
            }
        }
    }
}
