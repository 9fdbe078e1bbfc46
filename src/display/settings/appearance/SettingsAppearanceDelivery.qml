import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The delivery section: required fields, the two sounds, the reminder's
// interval, printing a new delivery and the cooking delays.
Item {
    id: page

    required property DeliverySectionController controller

    component Divider: Rectangle {
        width: parent ? parent.width : 0
        height: 1
        color: KitTheme.screenColors.divider
    }

    Flickable {
        anchors.fill: parent
        contentHeight: rows.height
        clip: true
        Column {
            id: rows
            x: 16
            width: page.width - 32
            topPadding: 8
            SettingsActionTile {
                objectName: "SettingsAppearanceDeliveryRequiredFields"
                width: rows.width
                title: L10n.tr.format("settingsDeliveryRequiredFields")
                iconCodePoint: 0xE923
                onActivated: page.controller.openRequiredFields()
            }
            Divider {}
            SettingsActionTile {
                objectName: "SettingsAppearanceDeliveryNotificationSound"
                width: rows.width
                title: L10n.tr.format("settingsDeliveryNotificationSound")
                iconCodePoint: 0xE923
                onActivated: page.controller.openSound(false)
            }
            Divider {}
            SettingsActionTile {
                objectName: "SettingsAppearanceDeliveryNewDeliverySound"
                width: rows.width
                title: L10n.tr.format("settingsDeliveryNewDeliverySound")
                iconCodePoint: 0xE923
                onActivated: page.controller.openSound(true)
            }
            Divider {}
            SettingsActionTile {
                objectName: "SettingsAppearanceDeliveryIntervalNotification"
                width: rows.width
                title: L10n.tr.format("settingsDeliveryIntervalNotification")
                subtitle: page.controller.interval
                onActivated: page.controller.openInterval()
            }
            Divider {}
            SettingsCuppertinoSwitchTile {
                objectName: "SettingsAppearanceDeliveryPrintNewDeliverySwitch"
                width: rows.width
                title: L10n.tr.format("settingsDeliveryPrintNewDeliverySwitch")
                value: page.controller.printNewDelivery
                onToggledTo: (on) => page.controller.setPrintNewDelivery(on)
            }
            Divider {}
            SettingsActionTile {
                objectName: "SettingsAppearanceDeliveryDelayOfCooking"
                width: rows.width
                title: L10n.tr.format("settingsDeliveryDelayOfCooking")
                onActivated: page.controller.openDelays()
            }
        }
    }
}
