pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmar.UiKit
import Velmar.Display.Settings

// The hardware section: the tab bar (printers, payments and, where the
// fiscal tab exists, fiscalization), the add button of the tab shown, the
// tab views, a progress indicator in their place while loading, progress
// and Cancel alone while a test payment runs, and the page's snack bar.
Item {
    id: page

    required property HardwareSettingsController controller

    CustomLoadingIndicator {
        objectName: "hardwareProgress"
        anchors.centerIn: parent
        visible: page.controller.status !== HardwareSettingsController.Tabs
    }

    CustomButton {
        objectName: "hardwareCancelTestPayment"
        anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.verticalCenter; verticalCenterOffset: 64 }
        visible: page.controller.status === HardwareSettingsController.TestPayment
        text: L10n.tr.format("buttonCancel")
        tapAction: () => page.controller.cancelTestPayment()
    }

    ColumnLayout {
        objectName: "hardwareTabs"
        anchors { fill: parent; margins: 16 }
        visible: page.controller.status === HardwareSettingsController.Tabs
        spacing: 12

        Row {
            objectName: "hardwareTabBar"
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: page.controller.tabCount
                delegate: Rectangle {
                    id: tab
                    required property int index
                    readonly property bool selected: page.controller.tabIndex === tab.index
                    objectName: "hardwareTab" + tab.index
                    width: (parent.width - 8 * (page.controller.tabCount - 1)) / page.controller.tabCount
                    height: 40
                    radius: 8
                    color: tab.selected ? KitTheme.colors.primary : "transparent"
                    border.color: KitTheme.colors.primary
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: [L10n.tr.format("settingsHardwareSettingsTabsPrinters"),
                               L10n.tr.format("settingsHardwareSettingsTabsPayments"),
                               L10n.tr.format("settingsHardwareSettingsTabsFiscal")][tab.index]
                        font.bold: tab.selected
                        color: tab.selected ? KitTheme.colors.onPrimary : KitTheme.colors.primary
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: page.controller.selectTab(tab.index)
                    }
                }
            }
        }

        Rectangle {
            objectName: "hardwareAdd"
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            radius: 8
            color: KitTheme.colors.primary
            Row {
                anchors.centerIn: parent
                spacing: 8
                Text {
                    textFormat: Text.PlainText
                    text: "+"
                    font.bold: true
                    font.pixelSize: 20
                    color: KitTheme.colors.onPrimary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: L10n.tr.format("settingsHardwareSettingsButtonsAdd")
                    font.bold: true
                    color: KitTheme.colors.onPrimary
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: page.controller.add()
            }
        }

        StackLayout {
            objectName: "hardwareTabViews"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: page.controller.tabIndex

            HardwarePrintersTab {
                controller: page.controller
            }
            HardwarePaymentsTab {
                controller: page.controller
            }
            // Reached only where the page has its third tab.
            HardwareFiscalTab {
                controller: page.controller
            }
        }
    }

    Rectangle {
        objectName: "hardwareMessage"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
        height: 48
        radius: 8
        visible: page.controller.message !== ""
        color: KitTheme.screenColors.darkFrame
        Text {
            anchors { fill: parent; margins: 8 }
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: page.controller.message
            color: KitTheme.screenColors.onDarkGround
        }
    }
}
