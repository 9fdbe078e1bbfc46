import QtQuick
import QtQuick.Controls
import Velmar.UiKit

// A screen's menu of actions, as KitModalPopup is a screen's popup: the
// press that closes it beside the menu and the tap on an entry go to the
// menu alone, never to what lies under it.
Menu {
    id: menu

    modal: true
    dim: false

    readonly property KitTapCover tapCover: KitTapCover {
        target: menu.parent
        page: true
        holding: menu.visible
    }
}
