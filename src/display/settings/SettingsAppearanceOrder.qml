pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The order section: the tip-use switch and the tip rows, the options of
// the section's row (order numbers, required fields, timeout, values, dual
// pricing, barcode prefixes, root category, auto gratuity), then the
// "Print" group with the receipt copies and the print switches. The rows of
// the order settings each sit in their level menu; the page binds them to
// the settings the frame loaded for the workplace it edits.
Item {
    id: page

    required property OrderSettingsController controller
    readonly property OrderSectionRows section: page.controller.section

    component Divider: Rectangle {
        width: parent ? parent.width : 0
        height: 1
        color: KitTheme.screenColors.divider
    }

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
            Column {
                width: rows.width
                visible: page.section !== null
                Divider {}
                SettingsCuppertinoSwitchTile {
                    objectName: "SettingsAppearanceOrderNumbersStartDay"
                    width: parent.width
                    title: L10n.tr.format("settingsOrderNumbersStartDay")
                    value: page.section ? page.section.rollover : false
                    onToggledTo: (on) => page.section.setRollover(on)
                }
                Divider {}
                SettingsActionTile {
                    objectName: "SettingsAppearanceOrderRequiredFields"
                    width: parent.width
                    title: L10n.tr.format("settingsOrderRequiredFields")
                    iconCodePoint: 0xE923
                    enabled: page.section ? page.section.ready : false
                    onActivated: page.section.openRequiredFields()
                }
                Divider {}
                SettingsActionTile {
                    objectName: "SettingsAppearanceOrdersTimeoutOrders"
                    width: parent.width
                    title: L10n.tr.format("settingsOrderTimeoutInterval")
                    subtitle: page.section ? page.section.timeout : ""
                    enabled: page.section ? page.section.ready : false
                    onActivated: page.section.openTimeout()
                }
                Divider {}
                Repeater {
                    model: page.section ? page.section.valueRows : null
                    delegate: Column {
                        id: valueRow
                        required property string key
                        required property string label
                        required property string subtitle
                        width: rows.width
                        SettingsActionTile {
                            objectName: "settingsOrderValue_" + valueRow.key
                            width: parent.width
                            title: valueRow.label
                            subtitle: valueRow.subtitle
                            enabled: page.section.ready
                            onActivated: page.section.editValue(valueRow.key)
                        }
                        Divider {}
                    }
                }
                SettingsActionTile {
                    objectName: "SettingsAppearanceOrderCashDiscountPercent"
                    width: parent.width
                    title: L10n.tr.format("settingsOrderCashDiscountPercent")
                    subtitle: page.section ? page.section.cashDiscount : ""
                    onActivated: page.section.openCashDiscount()
                }
                Divider {}
                Repeater {
                    model: page.section ? page.section.prefixRows : null
                    delegate: Column {
                        id: prefixRow
                        required property string key
                        required property string label
                        required property string subtitle
                        width: rows.width
                        SettingsActionTile {
                            objectName: "settingsOrderValue_" + prefixRow.key
                            width: parent.width
                            title: prefixRow.label
                            subtitle: prefixRow.subtitle
                            enabled: page.section.ready
                            onActivated: page.section.editValue(prefixRow.key)
                        }
                        Divider {}
                    }
                }
                Column {
                    width: parent.width
                    visible: page.section ? page.section.showsAutoGratuity : false
                    SettingsActionTile {
                        objectName: "SettingsAppearanceAutoGratuity"
                        width: parent.width
                        title: L10n.tr.format("settingsOrderAutoGratuity")
                        onActivated: page.section.openAutoGratuity()
                    }
                    Divider {}
                }
            }
            SettingsGroupDivider {
                objectName: "settingsOrderGroupPrint"
                title: L10n.tr.format("settingsOrderGroupPrint")
            }
            Column {
                width: rows.width
                visible: page.section !== null
                SettingsCuppertinoSwitchTile {
                    objectName: "SettingsAppearanceOrderAutoPrintCheck"
                    width: parent.width
                    title: L10n.tr.format("settingsOrderAutoPrintCheck")
                    value: page.section ? page.section.autoPrintCheck : false
                    onToggledTo: (on) => page.section.setSwitch("auto_print_check", on)
                }
                Divider {}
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
            Repeater {
                model: page.section ? page.section.printSwitches : null
                delegate: Column {
                    id: switchRow
                    required property int index
                    required property string key
                    required property string label
                    required property bool on
                    width: rows.width
                    Divider {}
                    SettingsCuppertinoSwitchTile {
                        objectName: "settingsOrderSwitch_" + switchRow.key
                        width: parent.width
                        title: switchRow.label
                        value: switchRow.on
                        onToggledTo: (on) => page.section.setSwitch(switchRow.key, on)
                    }
                }
            }
        }
    }
}
