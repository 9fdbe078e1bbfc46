pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Delivery

// The view of a DeliveryNoteDialog: "Add note", one line of text, then
// Cancel and Apply.
Rectangle {
    id: frame

    required property DeliveryNoteDialog dialog

    anchors.fill: parent
    z: 1000
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea { anchors.fill: parent; onClicked: frame.dialog.cancel() }

    Rectangle {
        objectName: "deliveryNoteDialog"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 432)
        height: content.implicitHeight + 32
        radius: 12
        color: KitTheme.colors.surface
        MouseArea { anchors.fill: parent }

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 12

            VelmarText {
                width: parent.width
                text: L10n.tr.format("deliveryLabelsAddNote")
                textStyle: KitTheme.text.titleMedium
                color: KitTheme.colors.onSurface
            }
            VelmarTextController { id: noteText }
            CustomTextField {
                objectName: "deliveryNoteField"
                width: parent.width
                controller: noteText
                submitAction: text => frame.dialog.apply(noteText.text)
            }
            Row {
                anchors.right: parent.right
                spacing: 12
                VelmarOutlinedButton {
                    objectName: "deliveryNoteCancel"
                    text: L10n.tr.format("deliveryBoardCancel")
                    tapAction: () => frame.dialog.cancel()
                }
                VelmarFilledButton {
                    objectName: "deliveryNoteApply"
                    text: L10n.tr.format("deliveryBoardApply")
                    tapAction: () => frame.dialog.apply(noteText.text)
                }
            }
        }
    }
}
