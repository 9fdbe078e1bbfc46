pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The landscape payment panel: the column of payment and check buttons and
// the quick-cash column beside it, each a fifth of the screen wide.
Row {
    id: panel

    required property QuendaCheckoutController controller
    property real screenWidth: 1280

    spacing: 8

    Column {
        id: buttons
        objectName: "quendaRightButtons"
        width: panel.screenWidth / 5
        height: panel.height
        spacing: 8
        readonly property int count: panel.controller.closeShown ? 7 : 6
        readonly property real share: (height - (count - 1) * spacing) / count

        NewQuendaCheckoutButton {
            objectName: "quendaRightClose"
            visible: panel.controller.closeShown
            width: parent.width
            height: visible ? buttons.share : 0
            text: L10n.tr.format("quendaCheckoutClose")
            color: KitTheme.screenColors.active
            bold: true
            tapAction: () => panel.controller.closeCheck()
        }
        NewQuendaCheckoutButton {
            objectName: "quendaRightCash"
            width: parent.width
            height: buttons.share
            text: L10n.tr.format("quendaCheckoutCash")
            disabled: panel.controller.payDisabled
            tapAction: () => panel.controller.cash()
        }
        NewQuendaCheckoutButton {
            objectName: "quendaRightCredit"
            width: parent.width
            height: buttons.share
            text: L10n.tr.format("quendaCheckoutCreditDebit")
            disabled: panel.controller.payDisabled
            tapAction: () => panel.controller.credit()
        }
        NewQuendaCheckoutButton {
            objectName: "quendaRightOther"
            width: parent.width
            height: buttons.share
            text: L10n.tr.format("quendaCheckoutOtherPayment")
            disabled: panel.controller.payDisabled
            tapAction: () => panel.controller.otherPayment()
        }
        NewQuendaCheckoutButton {
            objectName: "quendaRightService"
            width: parent.width
            height: buttons.share
            text: L10n.tr.format("quendaCheckoutAdjustService")
            disabled: panel.controller.adjustServiceDisabled
            tapAction: () => panel.controller.adjustService()
        }
        NewQuendaCheckoutButton {
            objectName: "quendaRightDrawer"
            width: parent.width
            height: buttons.share
            text: L10n.tr.format("quendaCheckoutCashDrawer")
            disabled: panel.controller.cashDrawerDisabled
            tapAction: () => panel.controller.cashDrawer()
        }
        NewQuendaCheckoutButton {
            objectName: "quendaRightTaxExempt"
            width: parent.width
            height: buttons.share
            text: L10n.tr.format("quendaCheckoutTaxExempt")
            disabled: panel.controller.taxExemptDisabled
            tapAction: () => panel.controller.taxExempt()
        }
    }

    Column {
        width: panel.screenWidth / 5
        height: panel.height
        spacing: 8
        Text {
            objectName: "quendaQuickCashHeading"
            textFormat: Text.PlainText
            font.bold: true
            font.pixelSize: 16
            color: "white"
            text: L10n.tr.format("quendaCheckoutQuickCash")
        }
        Grid {
            objectName: "quendaQuickCashGrid"
            visible: panel.controller.quickCashShown
            columns: 2
            spacing: 8
            Repeater {
                model: panel.controller.quickCash
                delegate: NewQuendaCheckoutButton {
                    required property string label
                    required property int index
                    objectName: "quendaQuickCash"
                    width: (panel.screenWidth / 5 - 8) / 2
                    height: width
                    text: label
                    tapAction: () => panel.controller.payQuickCash(index)
                }
            }
        }
    }
}
