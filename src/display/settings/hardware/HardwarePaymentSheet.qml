pragma ComponentBehavior: Bound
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
        // Each control of the chosen provider, from the file of its kind.
        Repeater {
            model: panel.dialog.controls
            delegate: Loader {
                id: control
                required property string modelData
                readonly property bool choice: control.modelData === "typeOfPayment" || control.modelData === "provider"
                                               || control.modelData === "typeDevice" || control.modelData === "qrMode"
                                               || control.modelData === "profileType"
                objectName: "control_" + control.modelData
                width: parent ? parent.width : 0
                Component.onCompleted: control.setSource(control.choice ? "HardwarePaymentChoice.qml"
                                                         : control.modelData.endsWith("Switch") ? "HardwarePaymentSwitch.qml"
                                                         : "HardwarePaymentField.qml",
                                                         {dialog: panel.dialog, name: control.modelData})
            }
        }
    }
}
