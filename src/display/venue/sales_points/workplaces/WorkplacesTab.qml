pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The "Workplaces" tab of the sales point editor on the kit's list page: a
// title search, "Add Workplace" and the sales point's workplaces, each its
// title over its login; a tap opens the workplace in its editor. Without a
// controller (a page made without the tab) it shows nothing.
Item {
    id: tab

    required property WorkplacesTabController controller

    Repeater {
        model: tab.controller !== null ? 1 : 0
        delegate: KitListPage {
            objectName: "workplacesList"
            width: tab.width
            height: tab.height
            controller: tab.controller.list
            addKey: "venueAddWorkplace"
            delegate: SalesPointNameRow {
                id: row
                required property int index
                required property string name
                required property string login
                objectName: "workplaceRow" + row.index
                title: row.name
                subtitle: row.login
            }
        }
    }
}
