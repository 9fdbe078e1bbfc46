import QtQuick
import Velmar.UiKit
// The key delegates read this file's ids, which the linter cannot follow.
// qmllint disable unqualified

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
            required property string modelData
            objectName: "quendaKey_" + modelData
            width: pad.cellWidth
            height: pad.cellWidth / 1.2
            text: modelData
            tapAction: () => KitFields.call(pad.keyAction, modelData)
        }
    }
}
