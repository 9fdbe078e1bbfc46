import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The note of an order line on the kit's note dialog, filled with the
// line's note.
Item {
    id: frame

    required property OrderLineNoteDialog dialog

    anchors.fill: parent

    visible: frame.dialog.open

    VelmarNoteDialog {
        objectName: "orderLineNoteDialog"
        startText: frame.dialog.startText
        saveAction: (note) => frame.dialog.save(note)
        onClosed: frame.dialog.close()
    }
}
