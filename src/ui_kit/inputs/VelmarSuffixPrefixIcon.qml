import QtQuick
import Velmar.UiKit

// An icon before or after a field's text, 24 wide; a tap runs its action
// when it has one and is ignored otherwise.
Item {
    id: adornment

    property int codePoint: 0
    property color color: KitTheme.theme.iconColor
    property var tapAction: null
    readonly property bool tappable: typeof tapAction === "function"
    // A view in place of the glyph.
    default property alias content: slot.data

    implicitWidth: Math.max(24, slot.childrenRect.width)
    implicitHeight: 24

    VelmarIcon {
        anchors.centerIn: parent
        visible: slot.children.length === 0
        codePoint: adornment.codePoint
        size: 24
        color: adornment.color
    }
    Item {
        id: slot
        anchors.fill: parent
    }
    MouseArea {
        objectName: "adornmentArea"
        anchors.fill: parent
        enabled: adornment.tappable
        onClicked: KitFields.call(adornment.tapAction)
    }
}
