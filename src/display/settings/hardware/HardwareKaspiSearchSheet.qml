import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Settings

// The search for payment terminals on the local network: the Kaspi scan
// button and what it finds; a pick opens the add panel with its address.
HardwareSettingsDraggableScrollableSheet {
    id: sheet

    readonly property HardwareDeviceSearch search: sheet.dialog as HardwareDeviceSearch

    objectName: "hardwareKaspiSearch"
    contentHeight: body.implicitHeight

    Column {
        id: body
        width: parent.width
        spacing: 12

        Text {
            textFormat: Text.PlainText
            text: L10n.tr.format("settingsHardwareSettingsLabelsSearchByType")
            font: KitTheme.text.titleMedium.font
            color: KitTheme.colors.onSurface
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            HardwareSettingsPrimaryButton {
                objectName: "scanKaspi"
                label: "Kaspi"
                onTapped: sheet.search.searchKaspi()
            }
        }
        HardwareFoundList {
            search: sheet.search
        }
    }
}
