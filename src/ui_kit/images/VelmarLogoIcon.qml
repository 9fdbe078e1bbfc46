import QtQuick
import Velmar.UiKit

// The logo in a 96 by 96 box; the padding shrinks the drawing, not the box.
Item {
    id: logo

    property bool variant: false
    property real padding: 0

    implicitWidth: 96
    implicitHeight: 96
    width: 96
    height: 96

    VelmarLogoPainter {
        objectName: "logoDrawing"
        anchors { fill: parent; margins: logo.padding }
        variant: logo.variant
    }
}
