import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The Tovel display options on the Vantor layout's dark ground: the menu
// icon and the title, then the menu categories grid switch, disabled until
// the order row has loaded.
Rectangle {
    id: screen

    required property TovelDisplayOptionsController controller

    color: KitTheme.screenColors.darkGround
    Component.onCompleted: screen.controller.start()

    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        Item {
            id: menu
            objectName: "tovelDisplayOptionsMenu"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            width: 48
            height: 48
            KitIcon {
                anchors.centerIn: parent
                name: "menu"
                size: 28
                color: KitTheme.screenColors.onDarkGround
            }
            TapHandler { onTapped: screen.controller.openMenu() }
        }
        Text {
            anchors { left: menu.right; right: parent.right; rightMargin: menu.width + 8; verticalCenter: parent.verticalCenter }
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: L10n.tr.format("tovelDisplayOptionsTitle")
            font: KitTheme.text.titleLarge.font
            color: KitTheme.screenColors.onDarkGround
        }
    }
    SettingsCuppertinoSwitchTile {
        objectName: "SettingsAppearanceOrderTovelMenuCategoriesGridSwitch"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; topMargin: 30; leftMargin: 16; rightMargin: 16 }
        title: L10n.tr.format("tovelMenuCategoriesGrid")
        titleColor: KitTheme.screenColors.onDarkGround
        value: screen.controller.gridOn
        enabled: screen.controller.ready
        opacity: screen.controller.ready ? 1 : 0.5
        onToggledTo: (on) => screen.controller.setGrid(on)
    }
}
