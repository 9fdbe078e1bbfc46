import QtQuick
import Velmar.UiKit

// The view of a KitActionSheetDialog raised through the dialog host (see
// kit_action_sheet_dialog.h): the kit's action sheet with its cancel button.
Item {
    id: overlay

    required property KitActionSheetDialog dialog

    anchors.fill: parent
    visible: overlay.dialog.open
    z: 1000

    CupertinoActionSheet {
        title: overlay.dialog.title
        cancelText: overlay.dialog.cancelText
        actions: {
            const labels = overlay.dialog.labels;
            const built = [];
            for (let i = 0; i < labels.length; ++i) {
                const index = i;
                built.push({ text: labels[i], onPressed: () => overlay.dialog.trigger(index) });
            }
            return built;
        }
        onClosed: overlay.dialog.close()
    }
}
