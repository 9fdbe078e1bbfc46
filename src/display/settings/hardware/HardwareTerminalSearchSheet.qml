pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The search for payment terminals on the local network: a scan button per
// kind of terminal and what it finds; a pick opens the add panel with its
// address.
HardwareSettingsDraggableScrollableSheet {
    id: sheet

    readonly property HardwareDeviceSearch search: sheet.dialog as HardwareDeviceSearch

    objectName: "hardwareTerminalSearch"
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
            spacing: 12
            Repeater {
                model: sheet.search.terminalLabels
                delegate: HardwareSettingsPrimaryButton {
                    id: scan
                    required property int index
                    required property string modelData
                    objectName: "scanTerminal" + scan.index
                    label: scan.modelData
                    onTapped: sheet.search.searchTerminal(scan.index)
                }
            }
        }
        HardwareFoundList {
            search: sheet.search
        }
    }
}
