import QtQuick
import Velmar.Display.Settings

// The kitchen display section of the settings: its options over the open
// "interface.kds" row.
Item {
    id: page

    required property KitchenSectionController controller

    KitchenSectionList {
        objectName: "appearance_kds_list_view_key"
        anchors.fill: parent
        controller: page.controller
    }
}
