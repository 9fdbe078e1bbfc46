import QtQuick
import Velmar.UiKit

// Two glyphs overlapping into one icon: the first, then the gap; the second
// pinned to the right edge.
Item {
    id: grouped

    property int firstCodePoint: 0xE92D
    property int secondCodePoint: 0xE92F
    property color firstColor: KitTheme.colors.onSurface
    property color secondColor: KitTheme.colors.onSurface
    property real size: 18
    property real gap: 6

    implicitWidth: first.implicitWidth + gap
    implicitHeight: first.implicitHeight

    VelmarIcon {
        id: first
        codePoint: grouped.firstCodePoint
        size: grouped.size
        color: grouped.firstColor
    }
    VelmarIcon {
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        codePoint: grouped.secondCodePoint
        size: grouped.size
        color: grouped.secondColor
    }
}
