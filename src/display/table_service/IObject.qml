import QtQuick

// One floor-plan object at its size: a rounded box, a circle drawn from the
// width alone, or a rhombus, filled and outlined 1.6 wide as the C++ paint
// of the object says.
Canvas {
    id: shape

    // FloorPlanObjects::Shape: 0 rounded box, 1 circle, 2 rhombus.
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
        const w = shape.width;
        const h = shape.height;
        ctx.lineWidth = 1.6;
        ctx.lineCap = "round";
        ctx.beginPath();
        if (shape.kind === 1) {
            ctx.arc(w / 2, w / 2, w / 2, 0, 2 * Math.PI);
        } else if (shape.kind === 2) {
            ctx.moveTo(0, h / 2);
            ctx.lineTo(w / 2, 0);
            ctx.lineTo(w, h / 2);
            ctx.lineTo(w / 2, h);
            ctx.closePath();
        } else {
            ctx.roundedRect(0, 0, w, h, shape.cornerRadius, shape.cornerRadius);
        }
        ctx.fillStyle = shape.fill;
        ctx.fill();
        ctx.strokeStyle = shape.outline;
        ctx.stroke();
    }
}
