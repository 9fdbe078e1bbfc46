import QtQuick
import Velmar.UiKit

// A round 40 by 40 icon button centred in a 48 by 48 box.
Item {
    id: button

    property int iconCodePoint: 0
    // 0 standart, 1 filled, 2 outlined, 3 tonal
    property int type: 0
    property bool disabled: false
    property bool selected: false
    property color background
    property color selectedOrHoveredBackground
    property var tapAction: null
    // A view in place of the icon, such as a menu's label.
    property alias label: labelSlot.data

    readonly property bool effectiveDisabled: disabled || typeof tapAction !== "function"
    readonly property velmarButtonStyle style: KitTheme.iconButtonStyle(type, effectiveDisabled, selected,
        area.pressed, area.containsMouse, background, selectedOrHoveredBackground, KitTheme.revision)

    implicitWidth: 48
    implicitHeight: 48

    Rectangle {
        objectName: "iconButtonCircle"
        anchors.centerIn: parent
        width: 40
        height: 40
        radius: 20
        color: button.style.background
        border.color: button.style.borderColor
        border.width: button.style.borderWidth

        Rectangle {
            objectName: "iconButtonOverlay"
            anchors.fill: parent
            radius: 20
            color: button.style.overlay
        }
        VelmarIcon {
            anchors.centerIn: parent
            visible: labelSlot.children.length === 0
            codePoint: button.iconCodePoint
            size: button.style.iconSize
            color: button.style.foreground
        }
        Row {
            id: labelSlot
            anchors.centerIn: parent
        }
        MouseArea {
            id: area
            anchors.fill: parent
            enabled: !button.effectiveDisabled
            hoverEnabled: true
            onClicked: {
                const action = button.tapAction;
                if (typeof action === "function")
                    action();
            }
        }
    }
}
