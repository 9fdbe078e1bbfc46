import QtQuick

// A merge group's mark: a square split along its diagonal from the top
// right to the bottom left, the upper-right half in the group colour.
Canvas {
    id: flag

    required property color tint

    width: 20
    height: 20
    onTintChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d");
        ctx.reset();
        ctx.beginPath();
        ctx.moveTo(0, 0);
        ctx.lineTo(flag.width, 0);
        ctx.lineTo(flag.width, flag.height);
        ctx.closePath();
        ctx.fillStyle = flag.tint;
        ctx.fill();
    }
}
