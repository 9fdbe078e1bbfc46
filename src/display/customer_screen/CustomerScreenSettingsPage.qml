import QtQuick
import Velmar.UiKit
import Velmar.Display.CustomerScreen

// The customer display's section of the settings: the row naming the till
// this workplace is paired with (a tap opens the connection dialog), the
// till's side naming the display it feeds, and the drawer switch. A
// progress indicator while the page reads or saves, the failure under it.
Item {
    id: page

    required property CustomerScreenSettingsController controller

    Component.onCompleted: page.controller.load()

    Column {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        spacing: 8

        VelmarListTile {
            objectName: "customerScreenSettingsConnection"
            width: Math.min(parent.width, 640)
            title: L10n.tr.format("customerScreenConnectWorkplace")
            subtitle: page.controller.pairedText
            tapAction: () => page.controller.openConnection()
            trailing: [
                CustomLoadingIndicator {
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    visible: page.controller.status === CustomerScreenSettingsController.Loading
                             || page.controller.status === CustomerScreenSettingsController.Saving
                }
            ]
        }
        Rectangle { width: Math.min(parent.width, 640); height: 1; color: KitTheme.screenColors.divider }
        VelmarListTile {
            objectName: "customerScreenSettingsConnectedDisplay"
            width: Math.min(parent.width, 640)
            title: L10n.tr.format("settingsCustomerScreenConnectionFrom")
            tapAction: () => page.controller.openConnectedDisplay()
        }
        Rectangle { width: Math.min(parent.width, 640); height: 1; color: KitTheme.screenColors.divider }
        Item {
            width: Math.min(parent.width, 640)
            height: 48
            Text {
                anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                text: L10n.tr.format("settingsShowInDrawer")
                font: KitTheme.text.titleSmall.font
                color: KitTheme.colors.onSurface
            }
            VelmarSwitch {
                objectName: "customerScreenSettingsShowInDrawer"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                value: page.controller.showInDrawer
                changeAction: (on) => page.controller.setShowInDrawer(on)
            }
        }
        Text {
            objectName: "customerScreenSettingsFailure"
            width: parent.width
            visible: page.controller.status === CustomerScreenSettingsController.Failure
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: page.controller.failure
            color: KitTheme.colors.error
        }
    }
}
