import QtQuick
import QtQuick.Shapes
import Velmar.UiKit

// A frame of short dashes along the edges of the area it fills, for a drop
// target or a box that is offered rather than filled.
Shape {
    id: border

    property color color: KitTheme.screenColors.frame
    property real lineWidth: 2
    readonly property real inset: border.lineWidth / 2

    ShapePath {
        strokeColor: border.color
        strokeWidth: border.lineWidth
        strokeStyle: ShapePath.DashLine
        dashPattern: [2, 2]
        fillColor: "transparent"
        startX: border.inset
        startY: border.inset
        PathLine { x: border.width - border.inset; y: border.inset }
        PathLine { x: border.width - border.inset; y: border.height - border.inset }
        PathLine { x: border.inset; y: border.height - border.inset }
        PathLine { x: border.inset; y: border.inset }
    }
}
