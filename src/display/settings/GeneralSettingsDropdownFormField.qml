pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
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
    ComboBox {
        id: box
        objectName: picker.objectName + "Box"
        width: picker.width
        model: picker.options
        textRole: "label"
        valueRole: "value"
        currentIndex: picker.current
        displayText: picker.current < 0 ? picker.label : currentText
        onActivated: (index) => picker.chosen(index)
        delegate: ItemDelegate {
            id: choice
            required property int index
            required property string label
            width: box.width
            contentItem: Text {
                textFormat: Text.PlainText
                text: choice.label
                color: KitTheme.colors.onSurface
            }
        }
    }
}
