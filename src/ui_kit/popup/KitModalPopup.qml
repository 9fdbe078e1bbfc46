import QtQuick
import QtQuick.Controls
import Velmar.UiKit

// A popup a screen opens itself (a key pad, a picker, a sheet over the
// page): modal, so a press beside it goes no further than closing it as its
// closePolicy says, and while it is shown nothing of the screen under it
// takes a press, a release or a touch (KitTapCover), so a tap on it or the
// tap that closes it never reaches a menu tile beneath. `covers` is the
// screen; a popup placed in the window's overlay itself names it.
Popup {
    id: popup

    property Item covers: popup.parent

    modal: true

    readonly property KitTapCover tapCover: KitTapCover {
        target: popup.covers
        page: true
        holding: popup.visible
    }
}
