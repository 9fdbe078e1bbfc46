import QtQuick
import Velmar.UiKit

// One row of a kit table: a cell per column in key order, a separator
// between each two. Cells are made from `cellComponent` with the row (body
// rows only) and the column key; a row without a fixed height is as tall as
// its tallest cell.
Row {
    id: template

    property var keys: []
    property var widths: []
    property real separatorWidth: 1
    property color separatorColor: KitTheme.theme.dividerColor
    property int row: -1
    property Component cellComponent: null
    property real fixedHeight: -1
    property real tallest: 0

    height: fixedHeight >= 0 ? fixedHeight : tallest

    Repeater {
        model: Math.max(0, template.keys.length * 2 - 1)
        delegate: Item {
            id: slot

            required property int index
            readonly property var owner: parent
            readonly property bool separator: index % 2 === 1
            readonly property int column: Math.floor(index / 2)

            objectName: separator ? "tableCellSeparator" : "tableCellSlot"
            width: !slot.owner ? 0 : separator ? slot.owner.separatorWidth : (slot.owner.widths[column] ?? 0)
            height: slot.owner ? slot.owner.height : 0
            clip: !separator

            Rectangle {
                anchors { fill: parent; topMargin: 16; bottomMargin: 16 }
                visible: slot.separator
                color: slot.owner ? slot.owner.separatorColor : "transparent"
            }
            Component.onCompleted: {
                const owner = slot.owner;
                if (slot.separator || !owner || !owner.cellComponent)
                    return;
                const key = owner.keys[slot.column];
                const made = owner.row < 0
                    ? owner.cellComponent.createObject(slot, { columnKey: key })
                    : owner.cellComponent.createObject(slot, { row: owner.row, columnKey: key });
                if (!made)
                    return;
                made.width = Qt.binding(() => slot.width);
                // Rows are reused as they scroll; the cell follows its row's index.
                if (owner.row >= 0)
                    made.row = Qt.binding(() => slot.owner ? slot.owner.row : -1);
                if (owner.fixedHeight >= 0)
                    made.height = Qt.binding(() => slot.height);
                owner.tallest = Math.max(owner.tallest, made.implicitHeight);
            }
        }
    }
}
