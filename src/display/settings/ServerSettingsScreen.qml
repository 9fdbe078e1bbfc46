import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The server settings: the device's addresses, Start and Stop of the
// local server role. Drawn in the light theme: the kit's AppBar carries
// light colours.
Rectangle {
    id: screen

    required property ServerSettingsController controller

    color: KitTheme.lightTheme.kitColors.surface
    Component.onCompleted: controller.start()

    AppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: L10n.tr.format("serverSettingsTitle")
        onBackClicked: screen.controller.back()
    }

    Column {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: 16 }
        spacing: 16

        Text {
            objectName: "serverNoAddresses"
            visible: screen.controller.addressCount === 0
            textFormat: Text.PlainText
            text: L10n.tr.format("localServerNoAddresses")
            color: KitTheme.lightTheme.kitColors.onSurface
            font.pixelSize: 16
        }
        KitDropdownField {
            objectName: "serverAddresses"
            visible: screen.controller.addressCount > 0
            width: Math.min(parent.width, 360)
            items: screen.controller.addresses
            textRole: "address"
            value: screen.controller.chosen
            changeAction: index => screen.controller.choose(index)
        }
        // A press acts whatever the look: the flags only shade the buttons.
        VelmarFilledButton {
            objectName: "serverStart"
            width: Math.min(parent.width, 360)
            text: L10n.tr.format("serverSettingsStartServer").toUpperCase()
            opacity: screen.controller.startActive ? 1 : 0.5
            tapAction: () => screen.controller.startServer()
        }
        VelmarFilledButton {
            objectName: "serverStop"
            width: Math.min(parent.width, 360)
            text: L10n.tr.format("serverSettingsStopServer").toUpperCase()
            opacity: screen.controller.stopActive ? 1 : 0.5
            tapAction: () => screen.controller.stopServer()
        }
    }
}
