import QtQuick
import Velmar.UiKit

// The pin pad's square key. Its action runs as soon as the finger touches;
// a long press runs the long-press action as well.
Item {
    id: key

    property real side: 64
    property string label
    property int iconCodePoint: 0
    // 0 primary, 1 outlined
    property int type: 0
    property var tapAction: null
    property var longPressAction: null

    readonly property velmarButtonStyle style: KitTheme.squareButtonStyle(type, side, area.pressed,
                                                                          area.containsMouse, KitTheme.revision)

    implicitWidth: side
    implicitHeight: side
    clip: true

    Rectangle {
        anchors.fill: parent
        radius: key.style.radius
        color: key.style.background
        border.color: key.style.borderColor
        border.width: key.style.borderWidth

        Rectangle {
            anchors.fill: parent
            radius: key.style.radius
            color: key.style.overlay
        }
    }
    VelmarText {
        objectName: "squareLabel"
        anchors.centerIn: parent
        visible: key.label !== ""
        text: key.label
        textStyle: key.style.textStyle
        color: key.style.foreground
    }
    VelmarIcon {
        objectName: "squareIcon"
        anchors.centerIn: parent
        visible: key.label === "" && key.iconCodePoint > 0
        codePoint: key.iconCodePoint
        size: key.style.iconSize
        color: key.style.foreground
    }
    MouseArea {
        id: area
        anchors.fill: parent
        anchors.margins: 0
        hoverEnabled: true
        onPressed: {
            const action = key.tapAction;
            if (typeof action === "function")
                action();
        }
        onPressAndHold: {
            const action = key.longPressAction;
            if (typeof action === "function")
                action();
        }
    }
}
