import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Settings

// The search for payment terminals on the local network: the Kaspi scan
// button and what it finds; a pick opens the add panel with its address.
HardwareSearchSheetFrame {
    id: sheet

    required property HardwareDeviceSearch dialog
    sheetDialog: sheet.dialog

    Text {
        textFormat: Text.PlainText
        text: L10n.tr.format("settingsHardwareSettingsLabelsSearchByType")
        font: KitTheme.text.titleMedium.font
        color: KitTheme.colors.onSurface
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        Button {
            objectName: "scanKaspi"
            highlighted: true
            text: "Kaspi"
            onClicked: sheet.dialog.searchKaspi()
        }
    }
    HardwareFoundList {
        search: sheet.dialog
    }
}
