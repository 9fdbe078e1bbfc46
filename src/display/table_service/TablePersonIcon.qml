import QtQuick

// A person: a head over the shoulders, `size` high, in `tint`.
Item {
    id: icon

    property real size: 16
    property color tint: "black"
    property bool outlined: false

    width: icon.size
    height: icon.size

    Rectangle {
        x: icon.size * 0.3
        width: icon.size * 0.4
        height: icon.size * 0.4
        radius: width / 2
        color: icon.outlined ? "transparent" : icon.tint
        border.width: icon.outlined ? 1.5 : 0
        border.color: icon.tint
    }
    Rectangle {
        x: icon.size * 0.1
        y: icon.size * 0.5
        width: icon.size * 0.8
        height: icon.size * 0.5
        radius: icon.size * 0.25
        color: icon.outlined ? "transparent" : icon.tint
        border.width: icon.outlined ? 1.5 : 0
        border.color: icon.tint
    }
}
