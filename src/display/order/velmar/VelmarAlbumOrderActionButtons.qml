pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// Save, Send, Print, Pay and the actions menu: Save and Send in landscape and not for a quick
// order; Print and Pay always, their labels in landscape only. What each
// key allows comes from the controller.
Row {
    id: keys

    required property OrderScreenController controller
    required property bool portrait

    spacing: 10

    OrderActionKey {
        objectName: "orderSave"
        visible: !keys.portrait && keys.controller.saveShown
        enabled: keys.controller.saveEnabled
        glyph: "\u2713"
        label: L10n.tr.format("buttonSave")
        showLabel: true
        onTapped: keys.controller.save()
    }
    OrderActionKey {
        objectName: "orderSend"
        visible: !keys.portrait && keys.controller.sendShown
        enabled: keys.controller.sendEnabled
        glyph: "\u27A4"
        label: L10n.tr.format("kioskButtonsSend")
        showLabel: true
        onTapped: keys.controller.send()
    }
    OrderActionKey {
        objectName: "orderPrint"
        enabled: keys.controller.printEnabled
        glyph: "\u2263"
        label: L10n.tr.format("orderScreenReceipt")
        showLabel: !keys.portrait
        onTapped: keys.controller.print()
    }
    OrderActionKey {
        objectName: "orderPay"
        enabled: keys.controller.payEnabled
        glyph: "\u25A4"
        label: L10n.tr.format("orderScreenPayment")
        showLabel: !keys.portrait
        ground: KitTheme.screenColors.positive
        ink: KitTheme.screenColors.onAction
        onTapped: keys.controller.pay()
    }
    OrderActionKey {
        objectName: "orderActionsKey"
        glyph: "\u22EE"
        label: L10n.tr.format("orderActionsMenuTitle")
        showLabel: false
        onTapped: keys.controller.openActions()
    }
}
