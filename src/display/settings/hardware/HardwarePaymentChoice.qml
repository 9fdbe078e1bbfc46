pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// One choice of the payment-device panel: the payment type, provider,
// device type, QR mode or profile type, by its control's name.
Column {
    id: choiceBox
    required property HardwarePaymentPanel dialog
    required property string name
    readonly property var model: choiceBox.name === "typeOfPayment" ? choiceBox.dialog.paymentTypes
                                 : choiceBox.name === "provider" ? choiceBox.dialog.providers
                                 : choiceBox.name === "typeDevice" ? choiceBox.dialog.deviceTypes
                                 : choiceBox.name === "qrMode" ? choiceBox.dialog.qrModes
                                 : choiceBox.dialog.profileTypes
    readonly property int chosen: choiceBox.name === "typeOfPayment" ? choiceBox.dialog.paymentTypeIndex
                                  : choiceBox.name === "provider" ? choiceBox.dialog.providerIndex
                                  : choiceBox.name === "typeDevice" ? choiceBox.dialog.deviceTypeIndex
                                  : choiceBox.name === "qrMode" ? choiceBox.dialog.qrModeIndex
                                  : choiceBox.dialog.profileTypeIndex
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
    KitDropdownField {
        objectName: "choice_" + choiceBox.name
        width: parent.width
        items: choiceBox.model
        textRole: "label"
        value: choiceBox.chosen
        hint: L10n.tr.format(choiceBox.titleKey)
        changeAction: index => {
            if (choiceBox.name === "typeOfPayment") choiceBox.dialog.choosePaymentType(index);
            else if (choiceBox.name === "provider") choiceBox.dialog.chooseProvider(index);
            else if (choiceBox.name === "typeDevice") choiceBox.dialog.chooseDeviceType(index);
            else if (choiceBox.name === "qrMode") choiceBox.dialog.chooseQrMode(index);
            else choiceBox.dialog.chooseProfileType(index);
        }
    }
}
