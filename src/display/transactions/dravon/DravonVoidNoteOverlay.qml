pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Transactions

// The view of a DravonVoidNoteDialog: the note with its clear action, then
// Cancel and Apply; Apply stays off while the note is empty.
Rectangle {
    id: frame

    required property DravonVoidNoteDialog dialog

    anchors.fill: parent
    z: 1000
    visible: frame.dialog.open
    color: KitTheme.screenColors.scrim

    MouseArea { anchors.fill: parent }

    Rectangle {
        objectName: "dravonVoidNotePanel"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 520)
        height: column.implicitHeight + 48
        radius: 8
        color: KitTheme.screenColors.paper

        Column {
            id: column
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
            spacing: 16

            VelmarText {
                textStyle: KitTheme.text.titleLarge
                color: KitTheme.screenColors.onPaper
                text: L10n.tr.format("transactionDetailsVoidTitle")
            }
            Row {
                width: parent.width
                spacing: 8
                CustomTextField {
                    id: note
                    objectName: "dravonVoidNote"
                    width: parent.width - clear.width - 8
                    hintText: L10n.tr.format("orderOrderScreenActionsNoteTitle")
                    textColor: KitTheme.screenColors.onPaper
                    fontSize: 18
                    hintFontSize: 18
                    showSuffix: false
                    changeAction: (text) => frame.dialog.setNote(text)
                }
                VelmarIconButton {
                    id: clear
                    objectName: "dravonVoidNoteClear"
                    anchors.verticalCenter: parent.verticalCenter
                    label: VelmarText { text: "\u2715"; color: KitTheme.screenColors.onPaper }
                    tapAction: () => { note.text = ""; frame.dialog.clearNote(); }
                }
            }
            Text {
                objectName: "dravonVoidNoteRefusal"
                visible: frame.dialog.refusal !== ""
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: KitTheme.screenColors.danger
                text: frame.dialog.refusal
            }
            Row {
                anchors.right: parent.right
                spacing: 16
                VelmarFilledButton {
                    objectName: "dravonVoidNoteCancel"
                    text: L10n.tr.format("orderOrderCheckoutScreenButtonsCancel")
                    tapAction: () => frame.dialog.cancel()
                }
                VelmarOutlinedButton {
                    objectName: "dravonVoidNoteApply"
                    text: L10n.tr.format("orderOrderCheckoutScreenButtonsApply")
                    disabled: !frame.dialog.canApply
                    tapAction: () => frame.dialog.apply()
                }
            }
        }
    }
}
