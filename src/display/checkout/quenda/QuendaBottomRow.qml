import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The row under the check: Cancel and Confirm while lines are chosen,
// else Bill, Split by seats and Split check.
Row {
    id: row

    required property QuendaCheckoutController controller
    property bool selectionControls: false
    readonly property int count: row.selectionControls ? 2 : (row.controller.splitBySeatsShown ? 3 : 2)
    readonly property real share: (width - (count - 1) * spacing) / count

    spacing: 8
    height: 76

    NewQuendaCheckoutButton {
        objectName: "quendaCancelSelection"
        visible: row.selectionControls
        width: row.share
        text: L10n.tr.format("quendaCheckoutCancel")
        tapAction: () => row.controller.cancelSelection()
    }
    NewQuendaCheckoutButton {
        objectName: "quendaConfirmSelection"
        visible: row.selectionControls
        width: row.share
        color: KitTheme.screenColors.active
        text: L10n.tr.format("quendaCheckoutConfirm")
        tapAction: () => row.controller.confirmSelection()
    }
    NewQuendaCheckoutButton {
        objectName: "quendaBill"
        visible: !row.selectionControls
        width: row.share
        color: row.controller.billGreen ? KitTheme.screenColors.active : KitTheme.screenColors.neutral
        disabled: row.controller.settled
        text: L10n.tr.format("quendaCheckoutBill")
        tapAction: () => row.controller.bill()
    }
    NewQuendaCheckoutButton {
        objectName: "quendaSplitBySeats"
        visible: !row.selectionControls && row.controller.splitBySeatsShown
        width: row.share
        color: row.controller.splitBySeatsGreen ? KitTheme.screenColors.active : KitTheme.screenColors.neutral
        disabled: row.controller.settled
        text: L10n.tr.format("quendaCheckoutSplitBySeats")
        tapAction: () => row.controller.splitBySeats()
    }
    NewQuendaCheckoutButton {
        objectName: "quendaSplitCheck"
        visible: !row.selectionControls
        width: row.share
        color: row.controller.splitCheckGreen ? KitTheme.screenColors.active : KitTheme.screenColors.neutral
        disabled: row.controller.settled
        text: L10n.tr.format("quendaCheckoutSplitCheck")
        tapAction: () => row.controller.splitCheck()
    }
}
