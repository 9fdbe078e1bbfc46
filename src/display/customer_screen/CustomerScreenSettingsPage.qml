import QtQuick
import Velmar.UiKit
import Velmar.Display.CustomerScreen

// The customer display's section of the settings: one row naming the till
// this workplace is paired with; a tap opens the connection dialog. A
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
