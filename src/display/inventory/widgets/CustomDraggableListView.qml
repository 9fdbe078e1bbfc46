pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// Rows one under another, as high as they are together, that a long press
// of 500 ms lifts: the lifted row's place stays empty while a raised copy
// follows the finger up and down, and a row it hovers opens a gap above it.
// A drop reports the dragged entry's position and the target row's; the
// list moves nothing itself. Taps pass to the row.
Item {
    id: list

    property var entries: []
    property Component rowDelegate: null
    property var reorderAction: null

    // The dragged row's position, and the row under the finger.
    property int dragged: -1
    property int hovered: -1
    readonly property bool dragging: dragged >= 0

    function rowAt(y) {
        for (let i = 0; i < rows.count; ++i) {
            const row = rows.itemAt(i);
            if (row && y >= row.y && y < row.y + row.height) return i;
        }
        return -1;
    }
    // A row made from `rowDelegate`, which declares `modelData` and `index`
    // as required properties. Made where the delegate was written, so that a
    // screen's bound components serve as rows.
    function make(holder, data, position) {
        if (list.rowDelegate === null) return null;
        const made = list.rowDelegate.createObject(holder, { modelData: data, index: position });
        if (made !== null) made.width = Qt.binding(() => holder.width);
        return made;
    }
    function lift(data, position) {
        for (let i = liftedFace.children.length - 1; i >= 0; --i) liftedFace.children[i].destroy();
        if (data !== undefined) list.make(liftedFace, data, position);
    }
    function accepts(target) {
        return target >= 0 && InventoryWidgets.droppedReorder(list.entries, list.entries[list.dragged], target).length === 2;
    }

    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: list.width
        Repeater {
            id: rows
            model: list.entries
            Item {
                id: row
                required property var modelData
                required property int index
                readonly property bool gapAbove: list.dragging && list.hovered === row.index && list.accepts(row.index)
                objectName: "draggableRow" + row.index
                width: list.width
                height: gap.height + face.height

                Item {
                    id: gap
                    width: row.width
                    height: row.gapAbove ? face.height : 0
                    Behavior on height { NumberAnimation { duration: 100 } }
                }
                Item {
                    id: face
                    y: gap.height
                    width: row.width
                    height: face.childrenRect.height
                    opacity: list.dragged === row.index ? 0 : 1
                    Component.onCompleted: list.make(face, row.modelData, row.index)
                }
                MouseArea {
                    objectName: "draggableArea" + row.index
                    anchors.fill: parent
                    pressAndHoldInterval: 500
                    preventStealing: list.dragging
                    // A tap is the row's own: its buttons and menus beneath get it.
                    propagateComposedEvents: true
                    onClicked: mouse => mouse.accepted = false
                    onPressAndHold: mouse => {
                        if (list.dragging) return;
                        list.dragged = row.index;
                        lifted.y = row.y + mouse.y - face.height / 2;
                        list.lift(row.modelData, row.index);
                        list.hovered = row.index;
                    }
                    onPositionChanged: mouse => {
                        if (list.dragged !== row.index) return;
                        const y = row.y + mouse.y;
                        lifted.y = Math.max(0, Math.min(list.height - face.height, y - face.height / 2));
                        list.hovered = list.rowAt(y);
                    }
                    onReleased: mouse => {
                        if (list.dragged !== row.index) return;
                        const target = list.rowAt(row.y + mouse.y);
                        const drop = target >= 0 ? InventoryWidgets.droppedReorder(list.entries, row.modelData, target) : [];
                        list.dragged = -1;
                        list.hovered = -1;
                        list.lift(undefined, -1);
                        if (drop.length === 2) KitFields.call(list.reorderAction, drop[0], drop[1]);
                    }
                    onCanceled: {
                        list.dragged = -1;
                        list.hovered = -1;
                        list.lift(undefined, -1);
                    }
                }
            }
        }

    }

    // The raised copy of the lifted row.
    Rectangle {
        id: lifted
        objectName: "draggableLifted"
        visible: list.dragging
        width: Math.min(list.width, Window.width > 0 ? Window.width : list.width)
        height: liftedFace.height
        color: KitTheme.colors.surface
        border.width: 1
        border.color: KitTheme.screenColors.divider
        z: 4
        Item {
            id: liftedFace
            width: parent.width
            height: liftedFace.childrenRect.height
        }
    }
}
