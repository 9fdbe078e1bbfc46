pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Settings

// The payment devices of the hardware page: the search for new pin pads and
// the account's payment devices, each with its menu.
Flickable {
    id: tab

    required property HardwarePaymentsController controller

    contentHeight: column.implicitHeight + 24
    clip: true

    Column {
        id: column
        x: 16
        y: 12
        width: tab.width - 32
        spacing: 12

        Rectangle {
            objectName: "searchPinpadsCard"
            width: parent.width
            height: 64
            radius: 12
            color: KitTheme.colors.primaryContainer
            Text {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: L10n.tr.format("settingsHardwareSettingsLabelsSearchPads")
                font: KitTheme.text.titleMedium.font
                color: KitTheme.colors.onSurface
            }
            Button {
                objectName: "searchPinpads"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                highlighted: true
                text: L10n.tr.format("hardwarePaymentsSearch")
                onClicked: tab.controller.openSearch()
            }
        }
        Text {
            objectName: "myDevicesTitle"
            visible: tab.controller.hasDevices
            textFormat: Text.PlainText
            text: L10n.tr.format("settingsHardwareSettingsContentMyDevices")
            font: KitTheme.text.titleMedium.font
            color: KitTheme.colors.onSurface
        }
        Rectangle {
            visible: tab.controller.hasDevices
            width: parent.width
            height: devicesColumn.implicitHeight
            radius: 12
            color: KitTheme.colors.primaryContainer
            Column {
                id: devicesColumn
                width: parent.width
                Repeater {
                    id: devices
                    model: tab.controller.devices
                    delegate: Item {
                        id: device
                        required property int index
                        required property string title
                        required property bool hasSubtitle
                        required property string address
                        required property string paymentType
                        required property bool linked
                        objectName: "device" + device.index
                        width: devicesColumn.width
                        height: device.hasSubtitle ? 72 : 52
                        Text {
                            id: check
                            objectName: "linked" + device.index
                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            visible: device.linked
                            text: "✓"
                            font.pixelSize: 20
                            color: KitTheme.colors.primary
                        }
                        Column {
                            x: 44
                            width: parent.width - 44 - 48
                            anchors.verticalCenter: parent.verticalCenter
                            Text {
                                width: parent.width
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                                text: device.title
                                font: KitTheme.text.titleMedium.font
                                color: KitTheme.colors.onSurface
                            }
                            Text {
                                objectName: "address" + device.index
                                visible: device.hasSubtitle
                                width: parent.width
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                                text: device.address
                                color: KitTheme.colors.primary
                            }
                            Text {
                                visible: device.hasSubtitle
                                width: parent.width
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                                text: device.paymentType
                                color: KitTheme.colors.primary
                            }
                        }
                        ToolButton {
                            objectName: "deviceMenu" + device.index
                            anchors.right: parent.right
                            height: parent.height
                            width: 48
                            text: "⋮"
                            onClicked: menu.open()
                            KitMenu {
                                id: menu
                                onAboutToShow: tab.controller.openMenu(device.index)
                                MenuItem {
                                    objectName: "edit"
                                    height: 48
                                    text: L10n.tr.format("settingsHardwareSettingsButtonsEdit")
                                    onTriggered: tab.controller.edit(device.index)
                                }
                                MenuItem {
                                    objectName: "unlink"
                                    visible: device.linked
                                    height: device.linked ? 48 : 0
                                    text: L10n.tr.format("settingsHardwareSettingsButtonsUnlink")
                                    onTriggered: tab.controller.unlink(device.index)
                                }
                                MenuItem {
                                    objectName: "closingBatch"
                                    height: 48
                                    text: L10n.tr.format("hardwarePaymentsClosingBatch")
                                    onTriggered: tab.controller.closeBatch(device.index)
                                }
                                MenuItem {
                                    objectName: "test"
                                    height: 48
                                    text: L10n.tr.format("settingsHardwareSettingsButtonsTest")
                                    onTriggered: tab.controller.test(device.index)
                                }
                                MenuItem {
                                    objectName: "deviceInfo"
                                    height: 48
                                    text: L10n.tr.format("settingsHardwareSettingsButtonsGetDeviceInfo")
                                    onTriggered: tab.controller.showDeviceInfo()
                                }
                                MenuItem {
                                    objectName: "delete"
                                    height: 48
                                    text: L10n.tr.format("hardwarePaymentsDelete")
                                    onTriggered: tab.controller.remove(device.index)
                                }
                            }
                        }
                        Rectangle {
                            visible: device.index < devices.count - 1
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            color: KitTheme.colors.outlineVariant
                        }
                    }
                }
            }
        }
    }
}
