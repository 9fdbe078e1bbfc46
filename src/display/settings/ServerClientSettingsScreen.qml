import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The client settings: the error-reporting switch, the server address with
// Connect, the search and Disconnect, the found servers, and the buttons
// that wipe the data or update the application behind the access code.
// Drawn in the light theme: the kit's AppBar carries light colours.
Rectangle {
    id: screen

    required property ServerClientSettingsController controller

    color: KitTheme.lightTheme.kitColors.surface
    Component.onCompleted: controller.start()

    AppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: L10n.tr.format("serverClientSettingsTitle")
        onBackClicked: screen.controller.back()
    }

    VelmarTextController {
        id: hostText
        text: screen.controller.host
    }
    Connections {
        target: screen.controller
        function onHostChanged() {
            if (hostText.text !== screen.controller.host)
                hostText.text = screen.controller.host;
        }
    }

    Flickable {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        contentHeight: body.implicitHeight + 32
        clip: true

        Column {
            id: body
            objectName: "clientSettingsBody"
            visible: screen.controller.loaded
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 16

            SettingsCuppertinoSwitchTile {
                objectName: "clientLoggingSwitch"
                width: parent.width
                title: L10n.tr.format("settingsAccountReports")
                value: screen.controller.isLogging
                onToggledTo: screen.controller.toggleLogging()
            }
            CustomTextField {
                objectName: "clientHostField"
                width: parent.width
                controller: hostText
                label: L10n.tr.format("serverClientSettingsIpAddress")
                changeAction: text => screen.controller.host = text
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12
                VelmarFilledButton {
                    objectName: "clientConnect"
                    text: L10n.tr.format("serverClientSettingsConnect").toUpperCase()
                    opacity: screen.controller.connectActive ? 1 : 0.5
                    tapAction: () => screen.controller.connectServer()
                }
                VelmarOutlinedButton {
                    objectName: "clientSearch"
                    text: L10n.tr.format("localServerSearch").toUpperCase()
                    opacity: screen.controller.connectActive ? 1 : 0.5
                    tapAction: () => screen.controller.search()
                }
                VelmarFilledButton {
                    objectName: "clientDisconnect"
                    text: L10n.tr.format("serverClientSettingsDisconnect").toUpperCase()
                    opacity: screen.controller.disconnectActive ? 1 : 0.5
                    tapAction: () => screen.controller.disconnectServer()
                }
            }
            // A press acts whatever the look: the flags above only shade the buttons.
            CustomBarIndicator {
                objectName: "clientSearching"
                visible: screen.controller.searching
                anchors.horizontalCenter: parent.horizontalCenter
            }
            Column {
                objectName: "clientServers"
                visible: screen.controller.serverCount > 0
                width: 150
                anchors.horizontalCenter: parent.horizontalCenter
                Repeater {
                    model: screen.controller.servers
                    VelmarTextButton {
                        required property int index
                        required property string address
                        objectName: "clientServer" + index
                        width: 150
                        text: address
                        tapAction: () => screen.controller.chooseServer(index)
                    }
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12
                CustomButton {
                    objectName: "clientDeleteData"
                    text: L10n.tr.format("localServerDeleteData").toUpperCase()
                    background: KitTheme.screenColors.danger
                    textColor: "white"
                    tapAction: () => deletePopup.show()
                }
                VelmarOutlinedButton {
                    objectName: "clientUpdate"
                    text: screen.controller.updateLabel.toUpperCase()
                    tapAction: () => updatePopup.show(screen.controller.updateTitle)
                }
            }
        }
    }

    VelmarPasswordPopup {
        id: deletePopup
        objectName: "clientDeletePopup"
        resultAction: answer => {
            if (answer && answer.confirmed)
                screen.controller.deleteData();
        }
    }
    VelmarPasswordPopup {
        id: updatePopup
        objectName: "clientUpdatePopup"
        resultAction: answer => {
            if (answer && answer.confirmed)
                screen.controller.updateApp();
        }
    }
}
