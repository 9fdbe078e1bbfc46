pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The fiscal service sheet: Cancel, "New service" and Add or Save Changes;
// the service, the serial number, the login (not for ReKassa), the
// password and the PIN (ReKassa only), the secrets hidden behind an eye.
HardwareSettingsDraggableScrollableSheet {
    id: sheet

    readonly property HardwareFiscalEditor fiscal: sheet.dialog as HardwareFiscalEditor

    objectName: "hardwareFiscalSheet"
    contentHeight: fields.implicitHeight

    component Caption: Text {
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: KitTheme.colors.onSurfaceVariant
    }
    // A titled text field whose text is the sheet's. A secret field hides
    // its text until the eye shows it and says when a stored value stays
    // behind it.
    component FiscalField: Column {
        id: field
        property string title
        property string value
        property bool secret: false
        property bool shown: true
        property bool stored: false
        signal edited(string text)
        signal eye()
        spacing: 4
        Caption {
            text: field.title
        }
        Row {
            width: field.width
            spacing: 4
            VelmarTextField {
                objectName: field.objectName + "Input"
                width: parent.width - (eye.visible ? eye.width + 4 : 0)
                hint: field.title
                text: field.value
                obscureText: field.secret && !field.shown
                changeAction: (text) => field.edited(text)
            }
            VelmarIconButton {
                id: eye
                objectName: field.objectName + "Eye"
                anchors.verticalCenter: parent.verticalCenter
                visible: field.secret
                iconCodePoint: field.shown ? 0xE905 : 0xE906
                tapAction: () => field.eye()
            }
        }
        Text {
            objectName: field.objectName + "Stored"
            visible: field.stored && field.value === ""
            textFormat: Text.PlainText
            text: L10n.tr.format("settingsHardwareSettingsContentValueStored")
            font.pixelSize: 12
            color: KitTheme.colors.onSurfaceVariant
        }
    }

    Column {
        id: fields
        width: parent.width
        spacing: 12

        Item {
            width: fields.width
            height: 40
            VelmarTextButton {
                objectName: "fiscalCancel"
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                text: L10n.tr.format("buttonCancel")
                tapAction: () => sheet.fiscal.cancel()
            }
            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: L10n.tr.format("settingsHardwareSettingsButtonsAddNewService")
                font.bold: true
                color: KitTheme.colors.onSurface
            }
            VelmarTextButton {
                objectName: "fiscalConfirm"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                text: sheet.fiscal.editing ? L10n.tr.format("settingsHardwareSettingsButtonsSave")
                                           : L10n.tr.format("settingsHardwareSettingsButtonsAdd")
                tapAction: () => sheet.fiscal.confirm()
            }
        }

        Column {
            width: fields.width
            spacing: 4
            Caption {
                text: L10n.tr.format("settingsHardwareSettingsLabelsFiscalService")
            }
            KitDropdownField {
                objectName: "fiscalKind"
                width: fields.width
                items: sheet.fiscal.kinds
                value: sheet.fiscal.kindIndex
                hint: L10n.tr.format("settingsHardwareSettingsLabelsFiscalService")
                changeAction: (index) => sheet.fiscal.chooseKind(index)
            }
        }
        FiscalField {
            objectName: "fiscalSerial"
            width: fields.width
            title: L10n.tr.format("settingsHardwareSettingsLabelsFiscalSerialNumber")
            value: sheet.fiscal.serial
            onEdited: (text) => sheet.fiscal.serial = text
        }
        FiscalField {
            objectName: "fiscalLogin"
            visible: sheet.fiscal.showsLogin
            width: fields.width
            title: L10n.tr.format("settingsHardwareSettingsLabelsFiscalLogin")
            value: sheet.fiscal.login
            onEdited: (text) => sheet.fiscal.login = text
        }
        FiscalField {
            objectName: "fiscalPassword"
            width: fields.width
            title: L10n.tr.format("settingsHardwareSettingsLabelsFiscalPassword")
            value: sheet.fiscal.password
            secret: true
            shown: sheet.fiscal.passwordShown
            stored: sheet.fiscal.passwordStored
            onEdited: (text) => sheet.fiscal.password = text
            onEye: sheet.fiscal.togglePassword()
        }
        FiscalField {
            objectName: "fiscalPin"
            visible: sheet.fiscal.showsPin
            width: fields.width
            title: L10n.tr.format("settingsHardwareSettingsLabelsFiscalPin")
            value: sheet.fiscal.pin
            secret: true
            shown: sheet.fiscal.pinShown
            stored: sheet.fiscal.pinStored
            onEdited: (text) => sheet.fiscal.pin = text
            onEye: sheet.fiscal.togglePin()
        }
    }
}
