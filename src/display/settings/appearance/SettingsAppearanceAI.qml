import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The AI section: the kiosk's API key, masked.
Item {
    id: page

    required property AiSectionController controller

    Column {
        anchors { fill: parent; leftMargin: 16; rightMargin: 16; topMargin: 8 }
        SettingsActionTile {
            objectName: "SettingsAppearanceAiApiKey"
            width: parent.width
            title: L10n.tr.format("settingsAiApiKey")
            subtitle: page.controller.maskedKey
            onActivated: page.controller.openKey()
        }
    }
}
