import QtQuick
import Velmar.UiKit

// The layer overlay dialogs stand in, over `covers` (what the window shows
// beneath them). While a dialog is raised, and until the tap that closed it
// is lifted, nothing in `covers` takes a press, a release or a touch.
//
// The page is covered as a popup inside a screen covers it (KitTapCover,
// KitModalPopup): a scrim's MouseArea is not enough. A dialog that closes on
// a press would hand the release back to the page; the layer keeps it
// covered until that finger is up.
Item {
    id: layer

    // What lies beneath the dialogs.
    property Item covers: null
    // A dialog stands in the layer.
    property bool raised: false
    // Where a dialog that stands in for a whole page begins: below the
    // window's status bar, which stays in sight.
    property real pageTop: 0
    readonly property bool holding: layer.raised || layer.closingTap
    property bool closingTap: false

    // Above the dialogs, so it sees a press before the dialog that the press
    // may close; it takes only a passive grab and hands the press on.
    Item {
        anchors.fill: parent
        z: 1e6
        PointHandler {
            id: tapWatch
            enabled: layer.holding
            acceptedButtons: Qt.AllButtons
            onActiveChanged: layer.closingTap = tapWatch.active && layer.raised
        }
    }

    KitTapCover {
        target: layer.covers
        holding: layer.holding
    }
}
