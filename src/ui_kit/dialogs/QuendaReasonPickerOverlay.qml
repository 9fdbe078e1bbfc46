import QtQuick
import Velmar.UiKit

// The view of a QuendaReasonDialog raised through the dialog host (see
// quenda_reason_dialog.h): the kit's reason picker over the dialog's notes.
Item {
    id: overlay

    required property QuendaReasonDialog dialog

    anchors.fill: parent
    visible: overlay.dialog.open
    z: 1000

    QuendaOrderReasonPicker {
        kind: overlay.dialog.kind
        notes: overlay.dialog.notes
        loadReasons: () => overlay.dialog.loadReasons()
        selectAction: text => overlay.dialog.choose(text)
        onClosed: overlay.dialog.pickerClosed()
    }
}
