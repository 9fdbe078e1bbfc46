import QtQuick
import Velmar.UiKit

// One key of the access PIN pad. It acts when the pointer goes down; the
// state ignores a further press while the key is held. A held key shows the
// theme's highlight behind its label.
Rectangle {
    id: key

    property AccessPinFormState rules: null
    property string kind
    property color labelColor
    property string caption
    property int iconCodePoint: 0

    width: 70
    height: 60
    radius: 4
    visible: kind !== ""
    // Shown dimmed while it would do nothing; the state ignores its press
    // then. Not `enabled`: a key that the press itself turns off would keep
    // the grab of that press and miss the next one.
    readonly property var disabledKinds: key.rules !== null ? key.rules.disabledKeys : []
    readonly property bool active: key.rules !== null && key.disabledKinds.indexOf(key.kind) < 0
    opacity: key.active ? 1 : 0.38
    color: touch.pressed ? KitTheme.theme.hoverColor : "transparent"

    Behavior on color {
        ColorAnimation { duration: 100 }
    }
    Text {
        objectName: "accessPinKeyLabel"
        anchors.centerIn: parent
        visible: key.iconCodePoint === 0
        width: key.width - 4
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        text: key.caption
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        fontSizeMode: Text.Fit
        minimumPointSize: 8
        font.pointSize: key.caption.length === 1 ? 24 : 12
        color: key.labelColor
    }
    VelmarIcon {
        anchors.centerIn: parent
        visible: key.iconCodePoint > 0
        codePoint: key.iconCodePoint
        size: 28
        color: key.labelColor
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        onPressed: key.rules.keyDown(key.kind)
        onReleased: key.rules.keyUp(key.kind)
        onCanceled: key.rules.keyUp(key.kind)
        onPressAndHold: key.rules.longPress(key.kind)
    }
}
