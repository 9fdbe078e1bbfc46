pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The fiscalization tab: the after-payment switch, then "My Services" with
// one row per stored service (its key, its serial, a check mark on the
// default) and each row's menu.
Flickable {
    id: tab

    required property HardwareSettingsController controller

    objectName: "hardwareFiscalTab"
    contentHeight: column.implicitHeight + 16
    clip: true

    Column {
        id: column
        width: tab.width
        spacing: 12

        HardwareSettingsCard {
            SettingsCuppertinoSwitchTile {
                objectName: "hardwareFiscalAfterPayment"
                width: parent.width
                title: L10n.tr.format("settingsHardwareSettingsSwitchesFiscalAfterPayment")
                value: tab.controller.fiscalAfterPayment
                onToggledTo: (on) => tab.controller.setFiscalAfterPayment(on)
            }
        }

        Text {
            objectName: "hardwareFiscalTitle"
            visible: tab.controller.fiscalListed
            textFormat: Text.PlainText
            text: L10n.tr.format("settingsHardwareSettingsContentMyServices")
            font: KitTheme.text.titleMedium.font
            color: KitTheme.colors.onSurface
        }
        Text {
            objectName: "hardwareNoFiscal"
            visible: services.count === 0
            textFormat: Text.PlainText
            text: L10n.tr.format("settingsHardwareSettingsContentNoFiscal")
            color: KitTheme.colors.onSurfaceVariant
        }

        HardwareSettingsCard {
            visible: services.count > 0
            Repeater {
                id: services
                model: tab.controller.fiscalServices
                delegate: Item {
                    id: row
                    required property int index
                    required property string key
                    required property string serial
                    required property bool isDefault
                    objectName: "hardwareFiscal" + row.index
                    width: parent ? parent.width : 0
                    height: 56

                    Rectangle {
                        visible: row.index > 0
                        width: parent.width
                        height: 1
                        color: KitTheme.colors.outlineVariant
                    }
                    VelmarIcon {
                        id: check
                        objectName: "hardwareFiscalDefault" + row.index
                        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                        visible: row.isDefault
                        codePoint: 0xE911
                        size: 20
                        color: KitTheme.colors.primary
                    }
                    Column {
                        anchors { left: parent.left; leftMargin: 36; right: menu.left; verticalCenter: parent.verticalCenter }
                        Text {
                            objectName: "hardwareFiscalKey" + row.index
                            width: parent.width
                            textFormat: Text.PlainText
                            text: row.key
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.bold: true
                            color: KitTheme.colors.onSurface
                        }
                        Text {
                            objectName: "hardwareFiscalSerial" + row.index
                            visible: row.serial !== ""
                            textFormat: Text.PlainText
                            text: row.serial
                            color: KitTheme.colors.primary
                        }
                    }
                    VelmarPopupMenu {
                        id: menu
                        objectName: "hardwareFiscalMenu" + row.index
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        entries: [
                            { text: L10n.tr.format("settingsHardwareSettingsButtonsEdit"),
                              tapAction: () => tab.controller.editFiscal(row.index) },
                            { text: L10n.tr.format("settingsHardwareSettingsButtonsMakeDefault"),
                              tapAction: () => tab.controller.makeDefaultFiscal(row.index) },
                            { text: L10n.tr.format("settingsHardwareSettingsButtonsDelete"),
                              tapAction: () => tab.controller.askRemoveFiscal(row.index) }
                        ]
                    }
                }
            }
        }
    }
}
