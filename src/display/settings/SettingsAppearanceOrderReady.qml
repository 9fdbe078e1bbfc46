import QtQuick
import Velmar.Display.Settings

// The order-ready section of the settings: its options over the open
// "interface.orderready" row.
Item {
    id: page

    required property KitchenSectionController controller

    KitchenSectionList {
        objectName: "appearance_orderready_list_view_key"
        anchors.fill: parent
        controller: page.controller
    }
}
