import QtQuick
import Velmar.UiKit

// One row of a kit menu; hovered or pressed it shows the hover colour, even
// when it is the selected row.
Rectangle {
    id: item

    property string text
    property bool selected: false
    property bool disabled: false
    // 0 normal (56), 1 (48), 2 and later (40).
    property int dense: 0
    property var tapAction: null
    property velmarTextStyle textStyle: KitTheme.text.bodyLarge
    property color textColor: KitTheme.theme.colorScheme.onSurface
    readonly property bool hovered: area.containsMouse
    readonly property bool pressed: area.pressed
    default property alias content: slot.data

    implicitHeight: KitFields.menuItemHeight(dense)
    implicitWidth: Math.max(label.implicitWidth, slot.childrenRect.width) + 24
    color: KitFields.menuItemOverlay(disabled, pressed, hovered, selected, KitTheme.revision)

    VelmarText {
        id: label
        objectName: "menuItemText"
        visible: slot.children.length === 0
        anchors.verticalCenter: parent.verticalCenter
        x: 12
        width: parent.width - 24
        text: item.text
        textStyle: item.textStyle
        color: item.textColor
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Item {
        id: slot
        x: 12
        y: 16
        width: parent.width - 24
        height: parent.height - 32
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        enabled: !item.disabled
        onClicked: {
            if (typeof item.tapAction === "function")
                KitFields.call(item.tapAction);
        }
    }
}
