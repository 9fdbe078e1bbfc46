import QtQuick
import Velmar.UiKit

// A circular spinner in the given colour, centred in its space.
Item {
    id: indicator

    property color color: KitTheme.appTheme.colorScheme.primary

    implicitWidth: 36
    implicitHeight: 36

    Canvas {
        id: arc
        objectName: "loadingArc"
        anchors.centerIn: parent
        width: 36
        height: 36
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            ctx.lineWidth = 4;
            ctx.lineCap = "round";
            ctx.strokeStyle = indicator.color;
            ctx.beginPath();
            ctx.arc(width / 2, height / 2, width / 2 - 3, 0, Math.PI * 1.5);
            ctx.stroke();
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: indicator.visible
        }
    }
    onColorChanged: arc.requestPaint()
}
