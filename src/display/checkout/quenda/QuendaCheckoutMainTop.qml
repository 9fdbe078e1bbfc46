import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The landscape check column on dark slate: the line operations or the
// selection prompt, the check, and the split buttons or the selection's
// Cancel and Confirm.
Rectangle {
    id: mainTop

    required property QuendaCheckoutController controller

    color: KitTheme.screenColors.dimPanel
    radius: 12

    Column {
        id: upper
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
        spacing: 8

        Text {
            objectName: "quendaPrompt"
            visible: mainTop.controller.selecting
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.bold: true
            font.pixelSize: 18
            color: "white"
            text: mainTop.controller.prompt
        }
        NewQuendaCheckoutButton {
            objectName: "quendaSelectAll"
            visible: mainTop.controller.selecting
            width: parent.width
            bold: true
            text: L10n.tr.format("quendaCheckoutSelectAll")
            tapAction: () => mainTop.controller.selectAll()
        }
        Grid {
            visible: !mainTop.controller.selecting
            columns: 2
            spacing: 8
            width: parent.width
            NewQuendaCheckoutButton {
                objectName: "quendaDiscount"
                width: (upper.width - 8) / 2
                text: L10n.tr.format("quendaCheckoutDiscount")
                disabled: mainTop.controller.discountDisabled
                tapAction: () => mainTop.controller.discount()
            }
            NewQuendaCheckoutButton {
                objectName: "quendaVoid"
                width: (upper.width - 8) / 2
                text: L10n.tr.format("quendaCheckoutVoid")
                disabled: mainTop.controller.settled
                tapAction: () => mainTop.controller.voidTap()
            }
            NewQuendaCheckoutButton {
                objectName: "quendaComp"
                width: (upper.width - 8) / 2
                text: L10n.tr.format("quendaCheckoutComp")
                disabled: mainTop.controller.settled
                tapAction: () => mainTop.controller.comp()
            }
            NewQuendaCheckoutButton {
                objectName: "quendaPrint"
                width: (upper.width - 8) / 2
                text: L10n.tr.format("quendaCheckoutPrintCheckShort")
                tapAction: () => mainTop.controller.printCheck()
            }
        }
    }

    QuendaCheck {
        objectName: "quendaCheck"
        anchors { left: parent.left; right: parent.right; top: upper.bottom; bottom: lower.top; margins: 12 }
        controller: mainTop.controller
        visible: mainTop.controller.hasOrder
    }
    CustomLoadingIndicator {
        anchors.centerIn: parent
        visible: !mainTop.controller.hasOrder
        color: "white"
    }

    QuendaBottomRow {
        id: lower
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12 }
        controller: mainTop.controller
        selectionControls: mainTop.controller.selecting
    }
}
