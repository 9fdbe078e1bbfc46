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
        Repeater {
            // Two buttons a row.
            model: [sheet.search.kindLabels.slice(0, 2), sheet.search.kindLabels.slice(2, 4)]
            delegate: Row {
                id: kindRow
                required property int index
                required property var modelData
                anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                spacing: 12
                Repeater {
                    model: kindRow.modelData
                    delegate: Button {
                        id: kind
                        required property int index
                        required property string modelData
                        readonly property int kindIndex: kindRow.index * 2 + kind.index
                        objectName: "kind" + kind.modelData
                        width: 140
                        text: kind.modelData
                        highlighted: sheet.search.chosenKind === kind.kindIndex
                        flat: !highlighted
                        onClicked: sheet.search.searchKind(kind.kindIndex)
                    }
                }
            }
        }
        HardwareFoundList {
            search: sheet.search
        }
    }
}
