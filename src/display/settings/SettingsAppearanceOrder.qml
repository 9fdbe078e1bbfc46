import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The order section: the tip-use switch, the tip rows after it, and the
// "Print" group with the merchant and customer copies. The rows of the
// order settings each sit in their level menu; the page binds them to the
// settings the frame loaded for the workplace it edits.
Item {
    id: page

    required property OrderSettingsController controller

    Component.onCompleted: {
        page.controller.attach(page);
        page.controller.start();
    }

    Flickable {
        objectName: "appearance_order_list_view_key"
        anchors.fill: parent
        contentHeight: rows.height
        clip: true

        Column {
            id: rows
            x: 16
            width: page.width - 32
            topPadding: 8
            bottomPadding: 16

            SettingsCuppertinoSwitchTile {
                objectName: "SettingsAppearanceOrderTipUseSwitch"
                width: rows.width
                title: L10n.tr.format("settingsOrderTipUse")
                value: page.controller.tipUse
                onToggledTo: (on) => page.controller.setTipUse(on)
            }
            SettingsListTile {
                objectName: "SettingsOrderTipAskSwitch"
                entry: page.controller.tipAsk
                VelmarSwitch {
                    objectName: "SettingsOrderTipAskSwitchToggle"
                    width: parent ? parent.width : 0
                    label: L10n.tr.format("settingsOrderTipAsk")
                    value: page.controller.tipAsk.value === 1
                    changeAction: (on) => page.controller.tipAsk.choose(on ? 1 : 0)
                }
            }
            SettingsListTile {
                objectName: "SettingsOrderTipAskSignature"
                entry: page.controller.tipAskSignature
                VelmarSwitch {
                    objectName: "SettingsOrderTipAskSignatureToggle"
                    width: parent ? parent.width : 0
                    label: L10n.tr.format("settingsOrderTipAskSignature")
                    value: page.controller.tipAskSignature.value === 1
                    changeAction: (on) => page.controller.tipAskSignature.choose(on ? 1 : 0)
                }
            }
            SettingsListTile {
                objectName: "SettingsOrderPrintTipsSuggestion"
                entry: page.controller.printTipsSuggestion
                VelmarSwitch {
                    objectName: "SettingsOrderPrintTipsSuggestionToggle"
                    width: parent ? parent.width : 0
                    label: L10n.tr.format("settingsOrderPrintTipsSuggestion")
                    value: page.controller.printTipsSuggestion.value === 1
                    changeAction: (on) => page.controller.printTipsSuggestion.choose(on ? 1 : 0)
                }
            }
            SettingsGroupDivider {
                objectName: "settingsOrderGroupPrint"
                title: L10n.tr.format("settingsOrderGroupPrint")
            }
            SettingsListTile {
                objectName: "SettingsOrderPrintMerchant"
                entry: page.controller.merchantCopy
                GeneralSettingsDropdownFormField {
                    objectName: "SettingsOrderPrintMerchantPicker"
                    label: L10n.tr.format("settingsOrderMerchant")
                    options: page.controller.receiptOptions
                    current: page.controller.merchantCopy.value
                    onChosen: (index) => page.controller.merchantCopy.choose(index)
                }
            }
            SettingsListTile {
                objectName: "SettingsOrderPrintCustomerCopy"
                entry: page.controller.customerCopy
                GeneralSettingsDropdownFormField {
                    objectName: "SettingsOrderPrintCustomerCopyPicker"
                    label: L10n.tr.format("settingsOrderCustomerCopy")
                    options: page.controller.receiptOptions
                    current: page.controller.customerCopy.value
                    onChosen: (index) => page.controller.customerCopy.choose(index)
                }
            }
        }
    }
}
