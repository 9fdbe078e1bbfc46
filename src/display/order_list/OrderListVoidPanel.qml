import QtQuick
import Velmar.UiKit
import Velmar.Display.OrderList

// The note asked before a void: the field, Cancel and Apply.
Rectangle {
    id: frame

    required property OrderListVoidDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea { anchors.fill: parent }

    Rectangle {
        objectName: "orderListVoidDialog"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        height: content.implicitHeight + 32
        radius: 12
        color: KitTheme.colors.surface

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 16

            VelmarText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: L10n.tr.format("orderOrderCheckoutScreenVoid")
                textStyle: KitTheme.text.titleMedium
                color: KitTheme.colors.onSurface
            }
            VelmarTextField {
                objectName: "orderListVoidNote"
                width: parent.width
                title: L10n.tr.format("orderOrderScreenActionsNoteTitle")
                changeAction: (text) => { frame.dialog.note = text }
            }
            VelmarText {
                objectName: "orderListVoidMessage"
                visible: frame.dialog.message !== ""
                width: parent.width
                text: frame.dialog.message
                color: KitTheme.screenColors.danger
            }
            Row {
                width: parent.width
                spacing: 12
                VelmarOutlinedButton {
                    objectName: "orderListVoidCancel"
                    width: (parent.width - 12) / 2
                    text: L10n.tr.format("orderOrderCheckoutScreenButtonsCancel")
                    tapAction: () => frame.dialog.close()
                }
                VelmarFilledButton {
                    objectName: "orderListVoidApply"
                    width: (parent.width - 12) / 2
                    text: L10n.tr.format("orderOrderCheckoutScreenButtonsApply")
                    tapAction: () => frame.dialog.apply()
                }
            }
        }
    }
}
