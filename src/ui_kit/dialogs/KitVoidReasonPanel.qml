import QtQuick
import Velmar.UiKit

// The view of a KitVoidReasonDialog (see kit_void_reason_dialog.h): the
// alert with the question, the note field, "Yes" and "Cancel"; the refusal
// of an empty note as an alert over it.
Item {
    id: overlay

    required property KitVoidReasonDialog dialog

    anchors.fill: parent
    visible: overlay.dialog.open
    z: 1000

    CupertinoAlertDialog {
        objectName: "voidReasonDialog"
        title: overlay.dialog.title
        barrierDismissible: false
        contentView: Component {
            Column {
                spacing: 8
                VelmarText {
                    objectName: "voidReasonPrompt"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: KitTheme.screenColors.onDialogCard
                    text: L10n.tr.format("voidPrompt")
                }
                CustomTextField {
                    objectName: "voidReasonNote"
                    width: parent.width
                    label: L10n.tr.format("orderOrderScreenActionsNoteTitle")
                    changeAction: text => overlay.dialog.note = text
                    submitAction: text => overlay.dialog.yes()
                }
            }
        }
        actions: [
            { text: L10n.tr.format("orderListButtonsYes"), onPressed: () => overlay.dialog.yes() },
            { text: L10n.tr.format("buttonCancel"), isDestructive: true, onPressed: () => overlay.dialog.close() }
        ]
    }

    // Never closed itself: OK clears the refusal, which hides it again.
    CupertinoAlertDialog {
        objectName: "voidReasonRefusal"
        z: 1
        visible: overlay.dialog.refusal !== ""
        barrierDismissible: false
        message: overlay.dialog.refusal
        actions: [{ text: L10n.tr.format("kitQuendaOk"), onPressed: () => overlay.dialog.dismissRefusal() }]
    }
}
