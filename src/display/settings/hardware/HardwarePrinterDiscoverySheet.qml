pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Settings

// The printer search of the printer editor: the kinds of search, the chosen
// one drawn as primary, and what it finds; a pick fills the editor.
HardwareSettingsDraggableScrollableSheet {
    id: sheet

    readonly property HardwareDeviceSearch search: sheet.dialog as HardwareDeviceSearch

    objectName: "hardwarePrinterDiscoverySheet"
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
        Grid {
            anchors.horizontalCenter: parent.horizontalCenter
            columns: 2
            spacing: 12
            Repeater {
                model: sheet.search.kindLabels
                delegate: Button {
                    id: kind
                    required property int index
                    required property string modelData
                    objectName: "kind" + kind.modelData
                    width: 140
                    text: kind.modelData
                    highlighted: sheet.search.chosenKind === kind.index
                    flat: !highlighted
                    onClicked: sheet.search.searchKind(kind.index)
                }
            }
        }
        HardwareFoundList {
            search: sheet.search
        }
    }
}
