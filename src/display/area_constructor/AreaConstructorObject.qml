import QtQuick
import Velmar.Display.TableService

// One object of the plan being edited: a tap selects it, a double tap
// removes it, a drag moves it. The dragged image rides kDragLift above the
// finger and the drop reports the finger-held top-left in window
// coordinates, so the object lands where its image was seen.
Item {
    id: editable

    required property int entry
    required property real planX
    required property real planY
    required property real planWidth
    required property real planHeight
    required property int shape
    required property color bodyFill
    required property color bodyOutline
    required property real cornerRadius
    required property string label
    required property color labelColour
    required property bool removed
    required property bool selected
    property bool interactive: true

    signal tapped(int entry)
    signal doubleTapped(int entry)
    // Where the finger left the object's top-left, in window coordinates.
    signal dropped(int entry, real px, real py)

    readonly property real dragLift: 35
    property bool moved: false

    objectName: "areaObject" + editable.entry
    visible: !editable.removed
    x: editable.planX
    y: editable.planY
    width: editable.planWidth
    height: editable.planHeight
    z: area.drag.active ? 2 : (editable.selected ? 1 : 0)
    transform: Translate { y: area.drag.active ? -editable.dragLift : 0 }

    IObject {
        anchors.fill: parent
        kind: editable.shape
        fill: editable.bodyFill
        outline: editable.bodyOutline
        cornerRadius: editable.cornerRadius
    }
    Text {
        objectName: "areaObjectLabel"
        anchors.centerIn: parent
        width: Math.max(0, parent.width - 4)
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        font.pixelSize: 10
        color: editable.labelColour
        text: editable.label
    }
    MouseArea {
        id: area
        anchors.fill: parent
        enabled: editable.interactive && !editable.removed
        drag.target: editable
        drag.threshold: 4
        preventStealing: true
        drag.onActiveChanged: if (drag.active) editable.moved = true
        onClicked: editable.tapped(editable.entry)
        onDoubleClicked: editable.doubleTapped(editable.entry)
        onReleased: {
            if (!editable.moved)
                return;
            editable.moved = false;
            const held = editable.parent.mapToItem(null, editable.x, editable.y);
            // The machine's position takes over again.
            editable.x = Qt.binding(() => editable.planX);
            editable.y = Qt.binding(() => editable.planY);
            editable.dropped(editable.entry, held.x, held.y);
        }
    }
}
