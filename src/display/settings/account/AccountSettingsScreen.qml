import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The account section: the crash-report switch, export and import of a
// backup of this device and the way to the local-server screens, a
// progress indicator while the machine works, and the page's snack bar.
Item {
    id: page

    required property AccountSettingsController controller

    Component.onCompleted: page.controller.start()

    CustomLoadingIndicator {
        objectName: "accountSettingsProgress"
        anchors.centerIn: parent
        visible: page.controller.loading
    }

    Column {
        objectName: "accountSettingsList"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        spacing: 12
        visible: !page.controller.loading

        SettingsCuppertinoSwitchTile {
            objectName: "accountSettingsReportsSwitch"
            width: parent.width
            title: L10n.tr.format("settingsAccountReports")
            value: page.controller.sentryEnabled
            onToggledTo: page.controller.toggleSentry()
        }
        VelmarFilledButton {
            objectName: "accountSettingsExportDataButton"
            width: parent.width
            text: L10n.tr.format("settingsAccountExportData")
            tapAction: () => page.controller.exportData()
        }
        VelmarFilledButton {
            objectName: "accountSettingsImportDataButton"
            width: parent.width
            text: L10n.tr.format("settingsAccountImportData")
            tapAction: () => page.controller.importData()
        }
        VelmarFilledButton {
            objectName: "accountSettingsLocalServerButton"
            width: parent.width
            visible: page.controller.showLocalServer
            text: L10n.tr.format("settingsAccountLocalServer")
            tapAction: () => page.controller.openLocalServer()
        }
    }

    Rectangle {
        objectName: "accountSettingsMessage"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
        height: 48
        radius: 8
        visible: page.controller.message !== ""
        color: page.controller.messageIsError ? KitTheme.colors.error : KitTheme.colors.success
        Text {
            objectName: "accountSettingsMessageText"
            anchors { left: parent.left; right: dismiss.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            elide: Text.ElideRight
            text: page.controller.message
            color: KitTheme.colors.onError
        }
        VelmarIconButton {
            id: dismiss
            objectName: "accountSettingsMessageDismiss"
            anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
            iconCodePoint: 0xE912
            tapAction: () => page.controller.dismissMessage()
        }
    }
}
