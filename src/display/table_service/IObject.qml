import QtQuick
import Velmar.Display.TableService

// One floor-plan object at its size: a rounded box, a circle drawn from the
// width alone, or a rhombus, filled and outlined 1.6 wide as the C++ paint
// of the object says.
Canvas {
    id: shape

    // A FloorPlanShape.
    required property int kind
    required property color fill
    required property color outline
    required property real cornerRadius

    onKindChanged: requestPaint()
    onFillChanged: requestPaint()
    onOutlineChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d");
        ctx.reset();
        const line = 1.6;
        // The outline is drawn inside the object's box: a stroke on its edge
        // would lose its outer half to the canvas' border, and a circle
        // would look cut flat where it touches the sides.
        const inset = line / 2;
        const w = shape.width;
        const h = shape.height;
        ctx.lineWidth = line;
        ctx.lineCap = "round";
        ctx.lineJoin = "round";
        ctx.beginPath();
        if (shape.kind === FloorPlanShape.Circle) {
            ctx.arc(w / 2, w / 2, Math.max(0, w / 2 - inset), 0, 2 * Math.PI);
        } else if (shape.kind === FloorPlanShape.Rhombus) {
            ctx.moveTo(inset, h / 2);
            ctx.lineTo(w / 2, inset);
            ctx.lineTo(w - inset, h / 2);
            ctx.lineTo(w / 2, h - inset);
            ctx.closePath();
        } else {
            ctx.roundedRect(inset, inset, Math.max(0, w - line), Math.max(0, h - line), shape.cornerRadius, shape.cornerRadius);
        }
        ctx.fillStyle = shape.fill;
        ctx.fill();
        ctx.strokeStyle = shape.outline;
        ctx.stroke();
    }
}
