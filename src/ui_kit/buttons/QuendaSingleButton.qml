import QtQuick
import Velmar.UiKit

// A Quenda pad key that acts when a finger comes down, once per press: a
// second finger on a key still held does not fire it again.
Rectangle {
    id: key

    property string text
    property var tapAction: null
    property int fingersDown: 0
    readonly property bool pressed: fingersDown > 0

    radius: 8
    color: text === "" ? "transparent" : text === "OK" ? KitTheme.screenColors.keyConfirm : pressed ? KitTheme.screenColors.keyPressed : KitTheme.screenColors.paper

    Text {
        objectName: "keyLabel"
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: key.text
        font.pixelSize: 24
        color: key.text === "OK" ? KitTheme.screenColors.onAction : KitTheme.screenColors.fieldLabel
    }
    MultiPointTouchArea {
        anchors.fill: parent
        enabled: key.text !== ""
        mouseEnabled: true
        onPressed: points => {
            const wasPressed = key.pressed;
            key.fingersDown += points.length;
            if (!wasPressed)
                KitFields.call(key.tapAction);
        }
        onReleased: points => key.fingersDown = Math.max(0, key.fingersDown - points.length)
        onCanceled: key.fingersDown = 0
    }
}
