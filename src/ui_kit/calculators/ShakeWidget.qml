import QtQuick
import Velmar.UiKit

// Shakes its content sideways to refuse a value: shakeWidget() starts one
// shake; asked again while it runs, it lets the running shake finish.
Item {
    id: shaker

    default property alias content: holder.data
    property alias shakeOffset: motion.shakeOffset
    property alias shakeCount: motion.shakeCount
    readonly property alias shaking: motion.shaking
    readonly property alias shakesStarted: motion.started
    property real progress: 0

    function shakeWidget() {
        if (!motion.begin())
            return;
        progress = 0;
        animation.start();
    }

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    ShakeMotion {
        id: motion
    }
    NumberAnimation {
        id: animation
        target: shaker
        property: "progress"
        from: 0
        to: 1
        duration: motion.durationMs
        onFinished: {
            shaker.progress = 0;
            motion.finish();
        }
    }
    Item {
        id: holder
        objectName: "shakeHolder"
        width: shaker.width
        height: shaker.height
        x: motion.offsetAt(shaker.progress)
    }
}
