import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The PIN screen section: the background picture (its address under the
// title) and the tap bar switch.
Item {
    id: page

    required property PinScreenSectionController controller

    Column {
        anchors { fill: parent; leftMargin: 16; rightMargin: 16; topMargin: 8 }
        SettingsActionTile {
            objectName: "SettingsAppearancePinScreenImageUrl"
            width: parent.width
            title: L10n.tr.format("settingsPinScreenImageUrl")
            subtitle: page.controller.imageUrl
            onActivated: page.controller.openImage()
        }
        SettingsCuppertinoSwitchTile {
            objectName: "SettingsAppearancePinScreenShowTapBar"
            width: parent.width
            title: L10n.tr.format("settingsPinScreenShowTapBar")
            value: page.controller.showTapBar
            onToggledTo: (on) => page.controller.setShowTapBar(on)
        }
    }
}
