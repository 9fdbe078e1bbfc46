pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// A caption over a drop-down of an option model (rows with `value` and
// `label`); the hint is the caption. The page holds the choice: `current`
// is its position, -1 for none, and a choice is told through `chosen`.
Column {
    id: picker

    property string label
    property var options
    property int current: -1
    signal chosen(int index)

    width: parent ? parent.width : 0
    spacing: 4

    Text {
        textFormat: Text.PlainText
        text: picker.label
        font.pixelSize: 12
        color: KitTheme.colors.onSurfaceVariant
        leftPadding: 16
        rightPadding: 16
    }
    KitDropdownField {
        id: box
        objectName: picker.objectName + "Box"
        // What the closed field reads: the choice, or the caption as its hint.
        readonly property string displayText: box.selectedItem ? box.shownText : picker.label
        // Wide enough for the longest choice, never the whole width of a
        // landscape screen.
        x: 16
        width: Math.min(picker.width - 32, 480)
        items: picker.options
        textRole: "label"
        value: picker.current
        hint: picker.label
        changeAction: (index) => picker.chosen(index)
        textColor: KitTheme.colors.onSurface
        hintColor: KitTheme.colors.onSurfaceVariant
        arrowColor: KitTheme.colors.onSurface
        fillColor: KitTheme.colors.surfaceContainerHigh
        listColor: KitTheme.colors.surfaceContainerHigh
        lineColor: KitTheme.colors.outline
    }
}
