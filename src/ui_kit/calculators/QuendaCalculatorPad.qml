import QtQuick
import Velmar.UiKit

// Three columns of keys 1.2 times as wide as high; an empty label leaves an
// empty cell.
Grid {
    id: pad

    property var labels: []
    property var keyAction: null
    readonly property real cellWidth: (width - 2 * columnSpacing) / 3

    columns: 3
    rowSpacing: 8
    columnSpacing: 8

    Repeater {
        model: pad.labels
        QuendaCalculatorKey {
            id: key
            required property string modelData
            readonly property QuendaCalculatorPad pad: parent as QuendaCalculatorPad
            objectName: "quendaKey_" + modelData
            width: key.pad ? key.pad.cellWidth : 0
            height: width / 1.2
            text: modelData
            tapAction: () => KitFields.call(key.pad.keyAction, modelData)
        }
    }
}
