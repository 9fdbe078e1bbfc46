pragma ComponentBehavior: Bound
import QtQuick

// The corner mark of a product tile: the upper-left half of its area (the
// corners top-left, top-right and bottom-left) filled in one colour.
Canvas {
    id: mark

    property color fillColor

    objectName: "trianglePainter"
    implicitWidth: 20
    implicitHeight: 20
    onFillColorChanged: mark.requestPaint()
    onWidthChanged: mark.requestPaint()
    onHeightChanged: mark.requestPaint()
    onPaint: {
        const ctx = mark.getContext("2d");
        ctx.reset();
        ctx.fillStyle = mark.fillColor;
        ctx.beginPath();
        ctx.moveTo(0, 0);
        ctx.lineTo(mark.width, 0);
        ctx.lineTo(0, mark.height);
        ctx.closePath();
        ctx.fill();
    }
}
