import QtQuick
import Velmar.UiKit

// The kit checkbox: a 28-pixel box in a 48 by 48 touch area (40 by 40 shrink-
// wrapped). Values: 0 unchecked, 1 checked, 2 mixed (tristate only). Without
// a change action it is drawn disabled and ignores taps and keys.
Item {
    id: box

    property int value: 0
    property bool tristate: false
    property bool shrinkWrap: false
    // Called with the next value; the owner sets `value`.
    property var changeAction: null
    // Values given at creation are drawn at rest; only later changes animate.
    property bool created: false

    readonly property bool disabled: typeof changeAction !== "function"
    readonly property velmarSelectionStyle colors: KitTheme.checkboxColors(value !== 0, disabled, area.pressed,
                                                                            area.containsMouse, KitTheme.revision)

    function toggle() {
        const action = box.changeAction;
        if (typeof action === "function")
            action(KitTheme.nextCheckboxValue(box.value, box.tristate));
    }

    implicitWidth: shrinkWrap ? 40 : 48
    implicitHeight: implicitWidth
    activeFocusOnTab: !disabled
    Keys.onSpacePressed: box.toggle()
    Keys.onReturnPressed: box.toggle()
    Keys.onEnterPressed: box.toggle()

    Component.onCompleted: {
        painter.value = box.value;
        painter.previousValue = box.value;
        painter.position = 1;
        box.created = true;
    }
    onValueChanged: {
        if (!box.created || painter.value === box.value)
            return;
        painter.previousValue = painter.value;
        painter.value = box.value;
        toggleAnimation.restart();
    }

    Rectangle {
        anchors.centerIn: parent
        width: 40
        height: 40
        radius: 20
        color: box.colors.overlay
    }
    VelmarCheckboxPainter {
        id: painter
        objectName: "checkboxPainter"
        anchors.fill: parent
        value: 0
        previousValue: 0
        activeFill: box.colors.activeFill
        inactiveFill: box.colors.inactiveFill
        checkColor: box.colors.check
        activeSide: box.colors.activeSide
        activeSideWidth: box.colors.activeSideWidth
        inactiveSide: box.colors.inactiveSide
        inactiveSideWidth: box.colors.inactiveSideWidth
    }
    NumberAnimation {
        id: toggleAnimation
        target: painter
        property: "position"
        from: 0
        to: 1
        duration: 200
    }
    MouseArea {
        id: area
        anchors.fill: parent
        enabled: !box.disabled
        hoverEnabled: true
        onClicked: box.toggle()
    }
}
