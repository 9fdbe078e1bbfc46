import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Settings

// The panel in which a payment device is added or edited: the header, then
// the controls of the chosen provider.
HardwareSettingsDraggableScrollableSheet {
    id: sheet

    readonly property HardwarePaymentPanel panelDialog: sheet.dialog as HardwarePaymentPanel

    objectName: "hardwarePaymentPanel"
    contentHeight: panel.implicitHeight

    Column {
        id: panel
        width: parent.width
        spacing: 12
        readonly property HardwarePaymentPanel dialog: sheet.panelDialog

        Item {
            width: parent.width
            height: 48
            Button {
                objectName: "panelCancel"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                flat: true
                text: L10n.tr.format("hardwarePaymentsCancel")
                onClicked: panel.dialog.close()
            }
            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: L10n.tr.format("settingsHardwareSettingsButtonsAddNewDevice")
                font: KitTheme.text.titleMedium.font
                color: KitTheme.colors.onSurface
            }
            Button {
                objectName: "panelSave"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                flat: true
                text: panel.dialog.editing ? L10n.tr.format("settingsHardwareSettingsButtonsSave")
                                           : L10n.tr.format("settingsHardwareSettingsButtonsAdd")
                onClicked: panel.dialog.save()
            }
        }
        // The controls' blocks below are built by the loaders in the sheet's
        // own context, where the panel's id is reached.
        // qmllint disable unqualified
        Repeater {
            model: panel.dialog.controls
            delegate: Loader {
                id: control
                required property string modelData
                objectName: "control_" + control.modelData
                width: parent ? parent.width : 0
                sourceComponent: control.modelData === "typeOfPayment" || control.modelData === "provider"
                                 || control.modelData === "typeDevice" || control.modelData === "qrMode"
                                 || control.modelData === "profileType" ? choice
                               : control.modelData.endsWith("Switch") ? toggle : textField
                onLoaded: item.name = control.modelData
            }
        }
    }

    Component {
        id: textField
        Column {
            id: fieldBox
            property string name
            readonly property var spec: panel.dialog.field(fieldBox.name)
            property bool shown: false
            // The field takes the state's text once, when it is first shown.
            onNameChanged: input.text = panel.dialog.initialText(fieldBox.name)
            spacing: 4
            Text {
                textFormat: Text.PlainText
                text: fieldBox.spec.title || ""
                color: KitTheme.colors.onSurface
            }
            Row {
                width: parent.width
                spacing: 4
                TextField {
                    id: input
                    objectName: "field_" + fieldBox.name
                    width: parent.width - (eye.visible ? eye.width + 4 : 0) - (presets.visible ? presets.width + 4 : 0)
                    placeholderText: fieldBox.spec.stored ? L10n.tr.format("hardwarePaymentsSecretStored")
                                                          : (fieldBox.spec.hint || "")
                    echoMode: fieldBox.spec.hidden && !fieldBox.shown ? TextInput.Password : TextInput.Normal
                    Connections {
                        target: panel.dialog
                        function onRefillsChanged() {
                            if (fieldBox.name === "port")
                                input.text = panel.dialog.typedText(fieldBox.name);
                        }
                    }
                    onTextEdited: {
                        if (fieldBox.spec.noBlanks) {
                            const kept = panel.dialog.withoutBlanks(input.text);
                            if (kept !== input.text)
                                input.text = kept;
                        }
                        panel.dialog.typed(fieldBox.name, input.text);
                    }
                }
                ToolButton {
                    id: eye
                    objectName: "eye_" + fieldBox.name
                    visible: fieldBox.spec.hidden === true
                    text: fieldBox.shown ? "◡" : "👁"
                    onClicked: fieldBox.shown = !fieldBox.shown
                }
                ToolButton {
                    id: presets
                    objectName: "portPresets"
                    visible: fieldBox.name === "port"
                    text: "▾"
                    onClicked: presetMenu.open()
                    Menu {
                        id: presetMenu
                        Repeater {
                            model: panel.dialog.portPresets()
                            delegate: MenuItem {
                                id: preset
                                required property string modelData
                                objectName: "preset" + preset.modelData
                                height: 48
                                text: preset.modelData
                                onTriggered: panel.dialog.pickPort(preset.modelData)
                            }
                        }
                    }
                }
            }
            Text {
                objectName: "error_" + fieldBox.name
                visible: text.length > 0
                textFormat: Text.PlainText
                text: panel.dialog.errors[fieldBox.name] || ""
                color: KitTheme.colors.error
            }
        }
    }

    Component {
        id: choice
        Column {
            id: choiceBox
            property string name
            readonly property var model: choiceBox.name === "typeOfPayment" ? panel.dialog.paymentTypes
                                         : choiceBox.name === "provider" ? panel.dialog.providers
                                         : choiceBox.name === "typeDevice" ? panel.dialog.deviceTypes
                                         : choiceBox.name === "qrMode" ? panel.dialog.qrModes
                                         : panel.dialog.profileTypes
            readonly property int chosen: choiceBox.name === "typeOfPayment" ? panel.dialog.paymentTypeIndex
                                          : choiceBox.name === "provider" ? panel.dialog.providerIndex
                                          : choiceBox.name === "typeDevice" ? panel.dialog.deviceTypeIndex
                                          : choiceBox.name === "qrMode" ? panel.dialog.qrModeIndex
                                          : panel.dialog.profileTypeIndex
            readonly property string titleKey: choiceBox.name === "typeOfPayment" ? "settingsHardwareSettingsLabelsTerminalTypePayment"
                                               : choiceBox.name === "provider" ? "settingsHardwareSettingsLabelsTerminalTypeProvider"
                                               : choiceBox.name === "typeDevice" ? "settingsHardwareSettingsLabelsTerminalTypeDevice"
                                               : choiceBox.name === "qrMode" ? "settingsHardwareSettingsLabelsTerminalQrMode"
                                               : "settingsHardwareSettingsLabelsValorProfileType"
            spacing: 4
            Text {
                textFormat: Text.PlainText
                text: L10n.tr.format(choiceBox.titleKey)
                color: KitTheme.colors.onSurface
            }
            ComboBox {
                objectName: "choice_" + choiceBox.name
                width: parent.width
                model: choiceBox.model
                textRole: "label"
                currentIndex: choiceBox.chosen
                displayText: currentIndex < 0 ? L10n.tr.format(choiceBox.titleKey) : currentText
                onActivated: index => {
                    if (choiceBox.name === "typeOfPayment") panel.dialog.choosePaymentType(index);
                    else if (choiceBox.name === "provider") panel.dialog.chooseProvider(index);
                    else if (choiceBox.name === "typeDevice") panel.dialog.chooseDeviceType(index);
                    else if (choiceBox.name === "qrMode") panel.dialog.chooseQrMode(index);
                    else panel.dialog.chooseProfileType(index);
                }
            }
        }
    }

    Component {
        id: toggle
        Item {
            id: toggleBox
            property string name
            height: 48
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: toggleBox.name === "ecrSwitch" ? L10n.tr.format("hardwarePaymentsEcrMode")
                    : toggleBox.name === "receiptSwitch" ? L10n.tr.format("hardwarePaymentsSalesReceipt")
                    : L10n.tr.format("hardwarePaymentsVoidRefundReceipt")
                color: KitTheme.colors.onSurface
            }
            Switch {
                objectName: "switch_" + toggleBox.name
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                checked: toggleBox.name === "ecrSwitch" ? panel.dialog.ecrMode
                       : toggleBox.name === "receiptSwitch" ? panel.dialog.salesReceipt
                       : panel.dialog.voidRefundReceipt
                onToggled: {
                    if (toggleBox.name === "ecrSwitch") panel.dialog.setEcrMode(checked);
                    else if (toggleBox.name === "receiptSwitch") panel.dialog.setSalesReceipt(checked);
                    else panel.dialog.setVoidRefundReceipt(checked);
                }
            }
        }
    }
    // qmllint enable unqualified
}
