pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The printers tab: the print-server switch, "My Devices" with Refresh over
// the printers and their roles, online dots and menus, and the print queue.
Flickable {
    id: tab

    required property HardwareSettingsController controller

    objectName: "hardwarePrintersTab"
    contentHeight: column.implicitHeight + 16
    clip: true

    Column {
        id: column
        width: tab.width
        spacing: 12

        HardwareSettingsCard {
            objectName: "hardwarePrintersToolBar"
            SettingsCuppertinoSwitchTile {
                objectName: "hardwarePrintServer"
                width: parent.width
                title: L10n.tr.format("settingsHardwareSettingsSwitchesPrintServer")
                value: tab.controller.printServer
                onToggledTo: (on) => tab.controller.setPrintServer(on)
            }
        }

        Item {
            width: column.width
            height: 40
            Text {
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                text: L10n.tr.format("settingsHardwareSettingsContentMyDevices")
                font: KitTheme.text.titleMedium.font
                color: KitTheme.colors.onSurface
            }
            Row {
                id: refresh
                objectName: "hardwarePrintersRefresh"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                spacing: 4
                VelmarIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: 0xE802
                    size: 20
                    color: KitTheme.colors.primary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: L10n.tr.format("settingsHardwareSettingsButtonsRefresh")
                    color: KitTheme.colors.primary
                }
            }
            MouseArea {
                anchors.fill: refresh
                onClicked: tab.controller.refreshPrinters()
            }
        }

        Text {
            objectName: "hardwareNoPrinters"
            visible: printers.count === 0
            textFormat: Text.PlainText
            text: L10n.tr.format("settingsHardwareSettingsContentNoDevices")
            color: KitTheme.colors.onSurfaceVariant
        }

        HardwareSettingsCard {
            visible: printers.count > 0
            Repeater {
                id: printers
                objectName: "hardwarePrinterRows"
                model: tab.controller.printers
                delegate: Item {
                    id: row
                    required property int index
                    required property string title
                    required property string ip
                    required property string mac
                    required property bool online
                    required property string lastOnline
                    required property bool bill
                    required property bool kitchen
                    required property bool drawer
                    objectName: "hardwarePrinter" + row.index
                    width: parent ? parent.width : 0
                    height: tile.implicitHeight + 16

                    Rectangle {
                        visible: row.index > 0
                        width: parent.width
                        height: 1
                        color: KitTheme.colors.outlineVariant
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: tab.controller.editPrinter(row.index)
                    }
                    Row {
                        id: tile
                        x: 8
                        y: 8
                        spacing: 8
                        Row {
                            objectName: "hardwarePrinterBadges" + row.index
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            VelmarIcon { objectName: "badgeBill"; visible: row.bill; codePoint: 0xE914; size: 18; color: KitTheme.colors.primary }
                            VelmarIcon { objectName: "badgeKitchen"; visible: row.kitchen; codePoint: 0xE933; size: 18; color: KitTheme.colors.primary }
                            VelmarIcon { objectName: "badgeDrawer"; visible: row.drawer; codePoint: 0xE934; size: 18; color: KitTheme.colors.primary }
                        }
                        Column {
                            spacing: 2
                            Row {
                                spacing: 6
                                Text {
                                    objectName: "hardwarePrinterTitle" + row.index
                                    textFormat: Text.PlainText
                                    text: row.title
                                    font.bold: true
                                    color: KitTheme.colors.onSurface
                                }
                                Rectangle {
                                    objectName: "hardwarePrinterDot" + row.index
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 8
                                    height: 8
                                    radius: 4
                                    color: row.online ? KitTheme.screenColors.confirm
                                                      : KitTheme.colors.error
                                }
                            }
                            Text {
                                objectName: "hardwarePrinterIp" + row.index
                                textFormat: Text.PlainText
                                text: row.ip
                                color: KitTheme.colors.primary
                            }
                            Text {
                                objectName: "hardwarePrinterMac" + row.index
                                visible: row.mac !== ""
                                textFormat: Text.PlainText
                                text: row.mac
                                color: KitTheme.colors.primary
                            }
                            Text {
                                objectName: "hardwarePrinterLastOnline" + row.index
                                textFormat: Text.PlainText
                                text: row.lastOnline
                                color: KitTheme.colors.onSurface
                            }
                        }
                    }
                    VelmarPopupMenu {
                        objectName: "hardwarePrinterMenu" + row.index
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        entries: [
                            { text: L10n.tr.format("settingsHardwareSettingsButtonsEdit"),
                              tapAction: () => tab.controller.editPrinter(row.index) },
                            { text: tab.controller.roleEntries[0], tapAction: () => tab.controller.makeDefaultPrinter(row.index, 0) },
                            { text: tab.controller.roleEntries[1], tapAction: () => tab.controller.makeDefaultPrinter(row.index, 1) },
                            { text: tab.controller.roleEntries[2], tapAction: () => tab.controller.makeDefaultPrinter(row.index, 2) },
                            { text: L10n.tr.format("settingsHardwareSettingsButtonsTest"),
                              tapAction: () => tab.controller.testPrinter(row.index) },
                            { text: L10n.tr.format("settingsHardwareSettingsButtonsDelete"),
                              tapAction: () => tab.controller.askRemovePrinter(row.index) }
                        ]
                    }
                }
            }
        }

        HardwareSettingsPrimaryButton {
            objectName: "hardwarePrintQueue"
            width: column.width
            label: L10n.tr.format("settingsGeneralSettingsPrintouts")
            onTapped: tab.controller.openPrintQueue()
        }
    }
}
